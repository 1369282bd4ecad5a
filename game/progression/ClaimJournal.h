#pragma once
// Makes a claim (the daily reward, a spin) and its prize one step, whatever instant the app is
// killed at. The claim's limits live in the preferences and its prize in the save, two files that
// cannot be written together, so the claim is written to a small journal in the data folder first:
//   1. the journal gets the claim, its prize still owed;
//   2. the limits go into the preferences (the claim is used up);
//   3. the journal notes the balance the prize brings, before the save holds it;
//   4. the save gets the prize;
//   5. the entry leaves the journal.
// At start-up every entry still in the journal is carried on from where it stopped: an owed prize is
// paid, a noted balance is written again. So a claim is never used up without its prize, and no
// prize is paid twice.
#include "engine/core/Event.h"

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

class ClaimJournal {
public:
    static constexpr const char* kFileName = "claims.json";

    using PrefValue = std::variant<int, std::string>;
    struct Claim {
        std::string what;                        // "daily", "free spin", ...: for the log
        std::map<std::string, PrefValue> prefs;  // the limits the claim uses up
        int64_t coins = 0;                       // the prize's coins
        std::vector<int> skins;                  // the skins the prize unlocks
        int wear = -1;                           // the skin it puts on; -1: the worn one stays
    };

    // Steps 1 and 2: from now on the prize is owed. Returns the claim's number for Pay.
    static int Open(const Claim& claim);
    // Steps 3 to 5 for an open claim; nothing for a number that is not open. Returns the balance.
    static int64_t Pay(int id);
    // Opens and pays at once.
    static int64_t OpenAndPay(const Claim& claim) { return Pay(Open(claim)); }
    // At start-up, once the save is loaded and the preferences are open: ends every claim a kill
    // left open. An unreadable journal is kept aside and logged.
    static void Recover();

    // Raised with the step's number (1 to 4) once that step is on disk: what the data folder holds
    // then is what a kill at that instant leaves (the tests copy it from here).
    inline static eng::Event<int> OnStepWritten;
};
