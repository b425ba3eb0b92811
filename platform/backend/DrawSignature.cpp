/*
 * Folds a frame's size, backdrop colour and ImGui draw lists into one 64-bit number. Each value is
 * mixed into a running state, so the order of lists and commands counts as well as their content.
 */
#include "platform/backend/DrawSignature.h"

#include <imgui.h>

#include <cstring>

namespace engine::backend {

namespace {

// FNV-1a's prime over 8-byte words: fast enough to run over a frame's vertices every frame.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void Word(uint64_t w) {
        // Multiplication carries changes upwards only; the shift brings the high bits back down so
        // that they affect the low ones.
        h ^= w;
        h *= 1099511628211ull;
        h ^= h >> 29;
    }
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            uint64_t w;
            std::memcpy(&w, p + i, 8);
            Word(w);
        }
        // The rest is padded with zeros and mixed with the length, so buffers differing just in
        // trailing zeros feed different words. Twelve bytes give one full word, then four bytes
        // xor 12; an empty buffer gives a single zero word and is never read.
        uint64_t tail = 0;
        if (i < size) std::memcpy(&tail, p + i, size - i);
        Word(tail ^ size);
    }
    void Float(float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        Word(bits);
    }
};

}  // namespace

uint64_t DrawSignature(const ImDrawData& data, int width, int height, Color background) {
    Hasher hash;
    hash.Word(static_cast<uint64_t>(static_cast<uint32_t>(width)) << 32 | static_cast<uint32_t>(height));
    hash.Float(background.r);
    hash.Float(background.g);
    hash.Float(background.b);
    hash.Float(background.a);
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList* list = data.CmdLists[n];
        hash.Bytes(list->VtxBuffer.Data, static_cast<size_t>(list->VtxBuffer.Size) * sizeof(ImDrawVert));
        hash.Bytes(list->IdxBuffer.Data, static_cast<size_t>(list->IdxBuffer.Size) * sizeof(ImDrawIdx));
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            hash.Float(cmd.ClipRect.x);
            hash.Float(cmd.ClipRect.y);
            hash.Float(cmd.ClipRect.z);
            hash.Float(cmd.ClipRect.w);
            hash.Word(reinterpret_cast<uintptr_t>(cmd.TextureId));
            hash.Word(static_cast<uint64_t>(cmd.VtxOffset) << 32 | cmd.IdxOffset);
            hash.Word(cmd.ElemCount);
            hash.Word(cmd.UserCallback != nullptr);
        }
    }
    return hash.h;
}

}  // namespace engine::backend
