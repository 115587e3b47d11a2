// Preloaded into the game by the end-to-end scripts: which textures the game
// defined and which it drew with. Written to the file named by
// KD_TEXTURE_LOG after every frame that brought something new, one line per
// texture name in the order first seen:
//   texture NAME WxH frames N
// where WxH is the size of its level 0 as uploaded (0x0 when it never was)
// and N the number of frames in which it was bound. The file is replaced
// whole, so a reader never sees half of it. The game goes on as before.
#include <GL/gl.h>
#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Seen {
    GLuint name;
    GLsizei width, height;
    long frames;
    bool boundThisFrame;
};

std::vector<Seen> seen;
GLuint bound2d = 0;
bool changed = false;
bool firstFrameDone = false;

Seen& Entry(GLuint name) {
    for (Seen& entry : seen) {
        if (entry.name == name) return entry;
    }
    seen.push_back(Seen{name, 0, 0, 0, false});
    changed = true;
    return seen.back();
}

void Report() {
    const char* path = std::getenv("KD_TEXTURE_LOG");
    if (!path) return;
    const std::string temporary = std::string(path) + ".new";
    FILE* file = std::fopen(temporary.c_str(), "w");
    if (!file) return;
    for (const Seen& entry : seen)
        std::fprintf(file, "texture %u %dx%d frames %ld\n", entry.name, entry.width, entry.height, entry.frames);
    std::fclose(file);
    std::rename(temporary.c_str(), path);
}

template <typename Function>
Function Real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" void glBindTexture(GLenum target, GLuint name) {
    static auto real = Real<void (*)(GLenum, GLuint)>("glBindTexture");
    if (target == GL_TEXTURE_2D) {
        bound2d = name;
        Seen& entry = Entry(name);
        if (firstFrameDone || entry.width) entry.boundThisFrame = true;
    }
    if (real) real(target, name);
}

extern "C" void glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                             GLint border, GLenum format, GLenum type, const void* pixels) {
    static auto real = Real<void (*)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*)>(
        "glTexImage2D");
    if (target == GL_TEXTURE_2D && level == 0) {
        Seen& entry = Entry(bound2d);
        entry.width = width;
        entry.height = height;
        entry.boundThisFrame = false;  // the upload is no drawing
        changed = true;
    }
    if (real) real(target, level, internalFormat, width, height, border, format, type, pixels);
}

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
    static auto real = Real<void (*)(SDL_Window*)>("SDL_GL_SwapWindow");
    firstFrameDone = true;
    for (Seen& entry : seen) {
        if (!entry.boundThisFrame) continue;
        if (entry.frames == 0 || entry.frames % 64 == 0) changed = true;
        ++entry.frames;
        entry.boundThisFrame = false;
    }
    if (changed) Report();
    changed = false;
    if (real) real(window);
}
