/*
 * Keeps one set of GPU buffers per mesh, keyed by address. Bind and Keep both go through Upload,
 * which does its work on a mesh's first use, and both stamp the frame that Evict later compares.
 * Each mesh has two vertex arrays sharing normals, colours and indices: one reads the static
 * positions, the other a stream buffer that Bind refills with blended positions.
 */
#include "engine/render/GlMeshCache.h"

#include <epoxy/gl.h>

#include <cstdint>

namespace eng {

namespace {

// Meshes unused this many frames give their GPU buffers back.
constexpr uint64_t kEvictAfterFrames = 300;

template <class T> GLuint Buffer(GLenum target, const std::vector<T>& data, GLenum usage) {
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(target, buffer);
    glBufferData(target, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(), usage);
    return buffer;
}

// glVertexAttribPointer records the buffer bound to GL_ARRAY_BUFFER at the time of the call, so
// the bind must come first. A vertex array must be bound too, as it stores the result.
void Attribute(GLuint buffer, GLuint location, GLint size) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, 0, nullptr);
}

}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [key, buffers] : _meshes) Release(buffers);
}

// GL ignores the name 0 when deleting, so a mesh without a colour buffer needs no special case.
void GlMeshCache::Release(Buffers& b) {
    GLuint arrays[] = {b.vao, b.streamVao};
    glDeleteVertexArrays(2, arrays);
    GLuint buffers[] = {b.positions, b.normals, b.colors, b.indices, b.stream};
    glDeleteBuffers(5, buffers);
}

GlMeshCache::Buffers& GlMeshCache::Upload(const std::shared_ptr<const Mesh>& mesh) {
    Buffers& b = _meshes[mesh.get()];
    // A non-zero vertex array marks a finished upload. Later changes to the mesh data are not sent
    // while the entry lives.
    if (b.vao) return b;
    const Mesh& m = *mesh;
    b.mesh = mesh;
    b.positions = Buffer(GL_ARRAY_BUFFER, m.positions, GL_STATIC_DRAW);
    // A mesh without normals lights as if every face looked up.
    std::vector<glm::vec3> normals = m.normals;
    // Pads a short array and cuts a long one, so that every position has exactly one normal to
    // read.
    normals.resize(m.positions.size(), glm::vec3(0.0f, 1.0f, 0.0f));
    b.normals = Buffer(GL_ARRAY_BUFFER, normals, GL_STATIC_DRAW);
    if (!m.colors.empty()) {
        std::vector<glm::vec4> colors = m.colors;
        colors.resize(m.positions.size(), glm::vec4(1.0f));
        b.colors = Buffer(GL_ARRAY_BUFFER, colors, GL_STATIC_DRAW);
    }
    glGenBuffers(1, &b.stream);

    // Attribute 3, the vertex colour, stays a constant white where the mesh has none: the
    // renderer sets that constant before drawing.
    for (int streamed = 0; streamed < 2; ++streamed) {
        GLuint& vao = streamed ? b.streamVao : b.vao;
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        Attribute(streamed ? b.stream : b.positions, 0, 3);
        Attribute(b.normals, 1, 3);
        Attribute(b.positions, 2, 3);  // the rest pose
        if (b.colors) Attribute(b.colors, 3, 4);
        if (!streamed) {
            glGenBuffers(1, &b.indices);
            // The index buffer binding belongs to the bound vertex array, so each of the two needs
            // its own bind. The first pass creates the buffer that the second reuses.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)), m.indices.data(),
                         GL_STATIC_DRAW);
        } else {
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
        }
    }
    glBindVertexArray(0);
    return b;
}

void GlMeshCache::Keep(const DrawItem& item, uint64_t frame) {
    // Uploaded and kept with its plain cut, the full one is ready for the frame a shape opens.
    if (item.fullMesh) Upload(item.fullMesh).lastUsed = frame;
    Upload(item.mesh).lastUsed = frame;
}

const void* GlMeshCache::Bind(const DrawItem& item, uint64_t frame) {
    if (item.fullMesh) Upload(item.fullMesh).lastUsed = frame;
    Buffers& b = Upload(item.mesh);
    b.lastUsed = frame;
    if (item.positions) {
        // Several draws of one item in a frame share one upload. The frame is checked as well as
        // the pointer because the draw list reuses its blend buffers, so the same address can hold
        // new positions next frame.
        if (b.streamed != item.positions || b.streamedFrame != frame) {
            glBindBuffer(GL_ARRAY_BUFFER, b.stream);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(item.positions->size() * sizeof(glm::vec3)),
                         item.positions->data(), GL_STREAM_DRAW);
            b.streamed = item.positions;
            b.streamedFrame = frame;
        }
        glBindVertexArray(b.streamVao);
    } else {
        glBindVertexArray(b.vao);
    }
    // The offset is in bytes: a firstIndex of 90 gives 360 with 4-byte indices.
    return reinterpret_cast<const void*>(static_cast<uintptr_t>(item.firstIndex) * sizeof(uint32_t));
}

void GlMeshCache::Evict(uint64_t frame) {
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        // A mesh unused for 300 frames stays and goes at 301. The subtraction is unsigned, so
        // frame must never be lower than a stored lastUsed.
        if (frame - it->second.lastUsed > kEvictAfterFrames) {
            Release(it->second);
            it = _meshes.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
