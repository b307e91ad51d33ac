#pragma once
// Draws the engine's draw list with WebGL (2 where the browser has it, else 1
// with 32-bit indices): one vertex and one index upload per frame, one draw
// call per command with its texture and scissor. Sheets are uploaded the
// first time their id is met and let go once no frame has named them for a
// while (their sheet is gone or its scene was left).
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/render/draw_list.h"

namespace platform {

class WebGlRenderer {
  public:
    ~WebGlRenderer();
    // Makes the context on the canvas (a CSS selector); false with error.
    bool Init(const char* canvas, std::string& error);
    void Shutdown();
    // Clears to the list's colour and draws it over the whole drawing buffer.
    void Render(const engine::DrawList& list);
    int WebGlVersion() const { return version_; }
    size_t TextureCount() const { return textures_.size(); }

  private:
    struct Texture {
        unsigned name = 0;
        uint64_t lastFrame = 0;
    };
    unsigned TextureFor(const engine::DrawList& list, engine::TextureId id);
    void DropUnused();

    intptr_t context_ = 0;
    int version_ = 0;
    unsigned program_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, white_ = 0;
    int screenUniform_ = -1, samplerUniform_ = -1;
    int positionAttrib_ = -1, colorAttrib_ = -1, uvAttrib_ = -1;
    std::unordered_map<engine::TextureId, Texture> textures_;
    uint64_t frame_ = 0;
};

}  // namespace platform
