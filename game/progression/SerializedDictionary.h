#pragma once
// A dictionary that also serializes as two parallel lists, keys and values. The entries are the live
// data; the lists are only their mirror in a file and are rebuilt around every write and read.
//
// Entries enumerate in insertion order (removal closes the gap), so written files keep a stable,
// readable order. A hash index beside the entries keeps lookups constant, so reading a long list
// from a file stays linear.
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

template <class K, class V> class SerializedDictionary {
public:
    using Entry = std::pair<K, V>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    size_t Count() const { return _entries.size(); }
    bool ContainsKey(const K& key) const { return IndexOf(key) >= 0; }

    V* Find(const K& key) {
        int i = IndexOf(key);
        return i < 0 ? nullptr : &_entries[i].second;
    }
    const V* Find(const K& key) const {
        int i = IndexOf(key);
        return i < 0 ? nullptr : &_entries[i].second;
    }
    bool TryGetValue(const K& key, V& value) const {
        const V* found = Find(key);
        if (found) value = *found;
        return found != nullptr;
    }

    // The entry for key, added with a default value when missing.
    V& operator[](const K& key) {
        if (V* found = Find(key)) return *found;
        Append(key, V{});
        return _entries.back().second;
    }
    void Set(const K& key, V value) { (*this)[key] = std::move(value); }
    // False (and nothing changes) when the key is already present.
    bool Add(const K& key, V value) {
        if (ContainsKey(key)) return false;
        Append(key, std::move(value));
        return true;
    }
    bool Remove(const K& key) {
        int i = IndexOf(key);
        if (i < 0) return false;
        _entries.erase(_entries.begin() + i);
        _index.erase(key);
        for (size_t j = static_cast<size_t>(i); j < _entries.size(); ++j) _index[_entries[j].first] = j;
        return true;
    }
    void Clear() {
        _entries.clear();
        _index.clear();
    }

    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }

    // Before writing: the lists mirror the entries in enumeration order.
    void OnBeforeSerialize() {
        keyData.clear();
        valueData.clear();
        for (const Entry& entry : _entries) {
            keyData.push_back(entry.first);
            valueData.push_back(entry.second);
        }
    }

    // After reading: the entries come from the lists, pair by pair up to the shorter list. A repeated
    // key takes the later value. The lists stay as they were read.
    void OnAfterDeserialize() {
        Clear();
        for (size_t i = 0; i < keyData.size() && i < valueData.size(); ++i) Set(keyData[i], valueData[i]);
    }

    const std::vector<K>& KeyData() const { return keyData; }
    const std::vector<V>& ValueData() const { return valueData; }
    void SetKeyData(std::vector<K> keys) { keyData = std::move(keys); }
    void SetValueData(std::vector<V> values) { valueData = std::move(values); }

private:
    int IndexOf(const K& key) const {
        auto it = _index.find(key);
        return it == _index.end() ? -1 : static_cast<int>(it->second);
    }
    void Append(const K& key, V value) {
        _index.emplace(key, _entries.size());
        _entries.emplace_back(key, std::move(value));
    }

    std::vector<Entry> _entries;
    std::unordered_map<K, size_t> _index;  // key to its position in _entries
    std::vector<K> keyData;
    std::vector<V> valueData;
};
