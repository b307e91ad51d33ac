/*
 * Turns one draw list per Render call into WebGL calls on a context it owns. Init creates the
 * context, one shader program, the two buffers and a one-pixel white texture; Render does nothing
 * until a context exists. For each command drawn, TextureFor finds or uploads the texture and
 * stamps it with the frame counter, and DropUnused deletes by that stamp once the drawing is over.
 * Shutdown releases everything, and Init and the destructor both go through it.
 */
#include "platform/web/webgl_renderer.h"

#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/log.h"
#include "engine/ui/sprite.h"

namespace platform {
namespace {

// Textures not named for this many frames (a few seconds) are deleted.
constexpr uint64_t kUnusedFrames = 180;

// Positions are pixels from the top-left corner, while clip space runs from -1 to 1 upwards, hence
// the minus on y. On an 800 x 600 screen, (0, 0) becomes (-1, 1) and (800, 600) becomes (1, -1).
constexpr const char* kVertexShader = R"(
attribute vec2 position;
attribute vec4 color;
attribute vec2 uv;
uniform vec2 screen;
varying vec4 vColor;
varying vec2 vUv;
void main() {
    vColor = color;
    vUv = uv;
    vec2 clip = position / screen * 2.0 - 1.0;
    gl_Position = vec4(clip.x, -clip.y, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D sheet;
varying vec4 vColor;
varying vec2 vUv;
void main() {
    gl_FragColor = texture2D(sheet, vUv) * vColor;
}
)";

unsigned Compile(GLenum type, const char* source, std::string& error) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("shader: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// A sheet's pixels as RGBA: white pictures are kept as alphas alone.
std::vector<uint8_t> Rgba(const engine::SpriteSheet& s) {
    return s.channels == 4 ? s.pixels : engine::WhiteRgba(s);
}

unsigned Upload(int width, int height, const uint8_t* rgba) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Sheets of any size: WebGL 1 allows those only without mipmaps and repeats.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return name;
}

}  // namespace

WebGlRenderer::~WebGlRenderer() {
    Shutdown();
}

bool WebGlRenderer::Init(const char* canvas, std::string& error) {
    // A second Init starts afresh; without this the earlier context and its objects would be lost
    // unreleased.
    Shutdown();
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_FALSE;
    attrs.stencil = EM_FALSE;
    attrs.antialias = EM_TRUE;
    attrs.premultipliedAlpha = EM_FALSE;
    attrs.preserveDrawingBuffer = EM_TRUE;  // page screenshots see the last frame
    for (int major : {2, 1}) {
        attrs.majorVersion = major;
        context_ = emscripten_webgl_create_context(canvas, &attrs);
        if (context_ > 0) {
            version_ = major;
            break;
        }
    }
    if (context_ <= 0) {
        // Failure can leave a negative code here, and Shutdown and Render take anything but zero
        // for a live context.
        context_ = 0;
        error = "this browser cannot draw with WebGL";
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    // WebGL 2 has 32-bit indices built in; version 1 needs the extension, as Render draws with
    // GL_UNSIGNED_INT.
    if (version_ == 1 && !emscripten_webgl_enable_extension(context_, "OES_element_index_uint")) {
        error = "this browser's WebGL lacks 32-bit indices";
        Shutdown();
        return false;
    }

    GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader, error);
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, kFragmentShader, error) : 0;
    if (!fs) {
        if (vs) glDeleteShader(vs);
        Shutdown();
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Shaders attached to a program are only marked here and go when the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (!linked) {
        error = "shader program does not link";
        Shutdown();
        return false;
    }
    screenUniform_ = glGetUniformLocation(program_, "screen");
    samplerUniform_ = glGetUniformLocation(program_, "sheet");
    positionAttrib_ = glGetAttribLocation(program_, "position");
    colorAttrib_ = glGetAttribLocation(program_, "color");
    uvAttrib_ = glGetAttribLocation(program_, "uv");
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = Upload(1, 1, white);
    return true;
}

void WebGlRenderer::Shutdown() {
    if (!context_) return;
    // Deletes act on the current context, and object names are only numbers within it, so the
    // right one must be current first.
    emscripten_webgl_make_context_current(context_);
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.name);
    textures_.clear();
    if (white_) glDeleteTextures(1, &white_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (program_) glDeleteProgram(program_);
    white_ = vertexBuffer_ = indexBuffer_ = program_ = 0;
    emscripten_webgl_destroy_context(context_);
    context_ = 0;
    version_ = 0;
}

unsigned WebGlRenderer::TextureFor(const engine::DrawList& list, engine::TextureId id) {
    if (id == engine::kWhiteTexture) return white_;
    auto found = textures_.find(id);
    if (found != textures_.end()) {
        // The stamp keeps the texture from DropUnused. A stored id is not compared with its sheet
        // again, so pixels changed under the same id do not show while the texture lives.
        found->second.lastFrame = frame_;
        return found->second.name;
    }
    auto sheet = list.textures.find(id);
    // White stands in without being stored under the id, so the sheet is looked up again the next
    // time it is named.
    if (sheet == list.textures.end() || !sheet->second || sheet->second->width <= 0) return white_;
    const engine::SpriteSheet& s = *sheet->second;
    // Short pixel data (a sheet still loading or broken) draws white, never
    // reads past its bytes.
    if (s.pixels.size() < size_t(s.width) * size_t(s.height) * size_t(s.channels == 1 ? 1 : 4))
        return white_;
    Texture t{Upload(s.width, s.height, Rgba(s).data()), frame_};
    textures_[id] = t;
    return t.name;
}

void WebGlRenderer::DropUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A texture last drawn in frame 100 is kept through frame 280 (a difference of 180) and
        // goes in frame 281 at the earliest.
        if (frame_ - it->second.lastFrame > kUnusedFrames) {
            glDeleteTextures(1, &it->second.name);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void WebGlRenderer::Render(const engine::DrawList& list) {
    if (!context_) return;
    ++frame_;
    emscripten_webgl_make_context_current(context_);
    glViewport(0, 0, list.width, list.height);
    // glClear obeys the scissor test, so the last rectangle set in the previous frame would limit
    // the clear.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(list.clearColor.r, list.clearColor.g, list.clearColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (list.commands.empty()) return;

    glEnable(GL_BLEND);
    // Colours are not premultiplied, so the source colour is weighted by its alpha. Alpha itself
    // has source factor one, so over the opaque clear it stays 1: 0.25 + 1 x 0.75 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    glUseProgram(program_);
    glUniform2f(screenUniform_, static_cast<float>(list.width), static_cast<float>(list.height));
    glUniform1i(samplerUniform_, 0);
    glActiveTexture(GL_TEXTURE0);

    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.vertices.size() * sizeof(engine::DrawVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);
    glEnableVertexAttribArray(positionAttrib_);
    glEnableVertexAttribArray(colorAttrib_);
    glEnableVertexAttribArray(uvAttrib_);

    const GLsizei stride = sizeof(engine::DrawVertex);
    for (const engine::DrawCommand& cmd : list.commands) {
        if (cmd.indexCount == 0 || cmd.clip.Empty()) continue;
        // Indices count from the command's first vertex: point the attributes there.
        const size_t base = cmd.firstVertex * sizeof(engine::DrawVertex);
        // Each pointer call also records the vertex buffer bound above. With the base moved, index
        // 0 of a command with firstVertex 100 reads vertex 100 of the shared buffer.
        glVertexAttribPointer(
            positionAttrib_, 2, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<const void*>(base + offsetof(engine::DrawVertex, position)));
        // Normalized: a byte of 255 reaches the shader as 1.0.
        glVertexAttribPointer(
            colorAttrib_, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
            reinterpret_cast<const void*>(base + offsetof(engine::DrawVertex, color)));
        glVertexAttribPointer(
            uvAttrib_, 2, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<const void*>(base + offsetof(engine::DrawVertex, uv)));
        // TextureFor may upload, which binds the new texture, so the bind has to come after it
        // returns.
        glBindTexture(GL_TEXTURE_2D, TextureFor(list, cmd.texture));
        // Scissor rectangles count from the bottom row.
        glScissor(cmd.clip.x, list.height - cmd.clip.y - cmd.clip.height, cmd.clip.width,
                  cmd.clip.height);
        // The last argument is a byte offset into the bound index buffer: firstIndex 6 starts at
        // byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(cmd.firstIndex * sizeof(uint32_t)));
    }
    // Runs after the loop, when every stored texture used in this frame carries the current stamp
    // and cannot be dropped.
    DropUnused();
}

}  // namespace platform
