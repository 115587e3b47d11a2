// Web backend, OpenGL 1.1 on WebGL: the fixed-function calls the game makes
// (immediate mode, matrix stacks, textures by fixed names, blending, depth
// test) and GLU's gluPerspective and gluBuild2DMipmaps, kept as state here and
// drawn by one small shader (texture modulated by the vertex colour).
//
// Vertices are transformed to clip space on the CPU as they arrive and
// gathered, with the state each primitive was drawn with, into one batch that
// reaches WebGL in one upload when something has to happen in order: a clear,
// a viewport or texture change, a swap. A frame of the game is one upload.
//
// Where WebGL differs: GL_CLAMP becomes GL_CLAMP_TO_EDGE (WebGL has no border
// colour; GL_CLAMP's half-texel blend with the black border at the picture's
// edges is lost); a texture without a picture, or texturing disabled, draws
// the colour alone, as OpenGL 1.1 does for an incomplete texture; texture
// name 0 is a texture like any other. Not honoured, each reported once on the
// console: flat shading, points and lines, texture environments other than
// GL_MODULATE, pixel formats other than RGB/RGBA bytes, and capabilities
// other than GL_BLEND, GL_DEPTH_TEST and GL_TEXTURE_2D.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/web/web_backend.h"
#include "platform/web/web_gl_matrix.h"

namespace {

// What is remembered for one texture name. The filter and wrap defaults are OpenGL's own, so a new
// texture expects mipmaps until its minifying filter is changed.
struct TextureInfo {
    bool hasImage = false;
    bool mipmapped = false;
    int wrapS = GL_REPEAT, wrapT = GL_REPEAT;
    int minFilter = GL_NEAREST_MIPMAP_LINEAR, magFilter = GL_LINEAR;
    // OpenGL draws the colour alone for a texture that is not complete.
    bool Complete() const {
        // The other four minifying filters read mipmaps. A picture uploaded through glTexImage2D
        // alone therefore counts as incomplete until the filter becomes GL_NEAREST or GL_LINEAR;
        // one from gluBuild2DMipmaps is complete with either kind.
        const bool wantsMipmaps = minFilter != GL_NEAREST && minFilter != GL_LINEAR;
        return hasImage && (mipmapped || !wantsMipmaps);
    }
};

// The state one draw command carries. A field added here also has to enter the comparison below
// and PushCommand; otherwise primitives that differ only in it would be merged into one command.
struct DrawState {
    int texture = -1;  // -1: untextured
    int blend = 0;
    int srcFactor = GL_ONE;
    int dstFactor = GL_ZERO;
    int depthTest = 0;
    bool operator!=(const DrawState& o) const {
        return texture != o.texture || blend != o.blend || srcFactor != o.srcFactor ||
               dstFactor != o.dstFactor || depthTest != o.depthTest;
    }
};

// Position after projection and modelview, texture coordinates, and the colour as four bytes: 16 +
// 8 + 4 = 28 bytes, uploaded as they lie in memory.
struct Vertex {
    float clip[4];
    float s, t;
    uint32_t color;
};
static_assert(sizeof(Vertex) == 28, "the vertex layout the shader reads");

// A batch never holds more vertices than 16-bit indices reach.
constexpr size_t kMaxBatchVertices = 60000;

// The state behind the gl* calls, with the batch being gathered. `current` points into the object
// itself, so a copy would still steer the original's stacks.
struct GlState {
    MatrixStack modelview{32};
    MatrixStack projection{2};
    MatrixStack* current = &modelview;
    // Has no value until Mvp() computes it; mvpDirty starts out true for that reason.
    Matrix mvp;
    bool mvpDirty = true;
    float color[4] = {1, 1, 1, 1};
    uint32_t packedColor = 0xFFFFFFFFu;
    float texCoord[2] = {0, 0};
    float clearColor[4] = {0, 0, 0, 0};
    bool blend = false, depthTest = false, texture2d = false;
    int srcFactor = GL_ONE, dstFactor = GL_ZERO;
    uint32_t boundTexture = 0;
    int unpackAlignment = 4;
    std::map<uint32_t, TextureInfo> textures;
    // The batch.
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    // A flat run of kGlCommandInts numbers per command: first index, index count, texture, blend,
    // source factor, destination factor, depth test.
    std::vector<int32_t> commands;
    // The state of the last command; it means something only while `commands` is not empty.
    DrawState batchState;
    bool inBegin = false;
    GLenum mode = 0;
    size_t primitiveStart = 0;
};

GlState gl;

// Keyed by the text, so call sites that pass the same words share one report. Returning void lets
// void callers write `return WarnOnce(...)`.
void WarnOnce(const char* what) {
    static std::map<std::string, bool> said;
    if (said[what]) return;
    said[what] = true;
    std::fprintf(stderr, "Kelvadro (web): %s is not supported by the WebGL layer\n", what);
}

uint8_t ColorByte(float c) {
    c = c < 0.0f ? 0.0f : (c > 1.0f ? 1.0f : c);
    return static_cast<uint8_t>(std::lrint(c * 255.0f));
}

void SetColor(float r, float g, float b, float a) {
    gl.color[0] = r, gl.color[1] = g, gl.color[2] = b, gl.color[3] = a;
    // Red goes into the lowest byte, so on a little-endian machine the bytes lie in memory as R,
    // G, B, A. The colour (1, 0.5, 0, 1) packs to 0xFF0080FF.
    gl.packedColor = static_cast<uint32_t>(ColorByte(r)) | (static_cast<uint32_t>(ColorByte(g)) << 8) |
                     (static_cast<uint32_t>(ColorByte(b)) << 16) |
                     (static_cast<uint32_t>(ColorByte(a)) << 24);
}

DrawState CurrentDrawState() {
    DrawState state;
    // Looked up with find, since operator[] would add a record for a name that has only been
    // bound.
    auto found = gl.textures.find(gl.boundTexture);
    bool textured = gl.texture2d && found != gl.textures.end() && found->second.Complete();
    state.texture = textured ? static_cast<int>(gl.boundTexture) : -1;
    state.blend = gl.blend;
    state.srcFactor = gl.srcFactor;
    state.dstFactor = gl.dstFactor;
    state.depthTest = gl.depthTest;
    return state;
}

// Opens a command at firstIndex with a count of 0; AddTriangle raises the count as triangles
// arrive.
void PushCommand(const DrawState& state, size_t firstIndex) {
    const int32_t command[kGlCommandInts] = {static_cast<int32_t>(firstIndex), 0, state.texture,
                                             state.blend, state.srcFactor, state.dstFactor,
                                             state.depthTest};
    gl.commands.insert(gl.commands.end(), command, command + kGlCommandInts);
}

// Starts a new draw command when the state differs from the last one's.
void UseDrawState(const DrawState& state) {
    // With equal state the last command simply grows. After a flush there is no command left to
    // grow, so one is pushed even when the state has not changed.
    if (!gl.commands.empty() && !(state != gl.batchState)) return;
    gl.batchState = state;
    PushCommand(state, gl.indices.size());
}

// Takes positions in the batch's vertex array. They fit 16 bits because glVertex3f stops at 65535
// vertices. A command must be open already, which glBegin sees to through UseDrawState.
void AddTriangle(size_t a, size_t b, size_t c) {
    gl.indices.push_back(static_cast<uint16_t>(a));
    gl.indices.push_back(static_cast<uint16_t>(b));
    gl.indices.push_back(static_cast<uint16_t>(c));
    // The second number of the last command, its index count.
    gl.commands[gl.commands.size() - kGlCommandInts + 1] += 3;
}

// The primitive gathered since glBegin, as triangles.
void Triangulate(GLenum mode, size_t first, size_t count) {
    // Vertices left over after the last whole primitive stay in the batch without indices and are
    // not drawn: 7 vertices of GL_TRIANGLES give two triangles. The bounds add to i rather than
    // subtract from count, which is unsigned and would wrap for short primitives.
    switch (mode) {
    case GL_TRIANGLES:
        for (size_t i = 0; i + 2 < count; i += 3) AddTriangle(first + i, first + i + 1, first + i + 2);
        break;
    case GL_QUADS:
        for (size_t i = 0; i + 3 < count; i += 4) {
            AddTriangle(first + i, first + i + 1, first + i + 2);
            AddTriangle(first + i, first + i + 2, first + i + 3);
        }
        break;
    case GL_QUAD_STRIP:
        // Vertices come in pairs across the strip, so the outline of a quad is 0, 1, 3, 2. Six
        // vertices give two quads, four triangles.
        for (size_t i = 0; i + 3 < count; i += 2) {
            AddTriangle(first + i, first + i + 1, first + i + 3);
            AddTriangle(first + i, first + i + 3, first + i + 2);
        }
        break;
    case GL_TRIANGLE_STRIP:
        for (size_t i = 2; i < count; ++i) {
            // Every second triangle swaps its first two corners so that the winding stays the
            // same: four vertices give (0, 1, 2) and (2, 1, 3).
            if (i % 2 == 0) AddTriangle(first + i - 2, first + i - 1, first + i);
            else AddTriangle(first + i - 1, first + i - 2, first + i);
        }
        break;
    case GL_TRIANGLE_FAN:
    case GL_POLYGON:
        for (size_t i = 2; i < count; ++i) AddTriangle(first, first + i - 1, first + i);
        break;
    default:
        WarnOnce("drawing points or lines");
        break;
    }
}

// Multiplied only when a vertex needs it after a change, so a run of matrix calls costs one
// product here. The modelview matrix is applied to the vertex first.
const Matrix& Mvp() {
    if (gl.mvpDirty) {
        gl.mvp = Multiply(gl.projection.Top(), gl.modelview.Top());
        gl.mvpDirty = false;
    }
    return gl.mvp;
}

// Has to follow each change to the top of either stack; without it the next vertices would still
// use the old product.
void MatrixChanged() {
    gl.mvpDirty = true;
}

// Declared ahead because glTexParameteri calls it; the body stands at the end of the file.
void TextureParams(uint32_t name, GLenum pname, GLint value);

}  // namespace

// Draws what has been gathered and empties the batch. Calls that change something the gathered
// triangles depend on, but their commands do not carry, come here first. The arrays are reused
// once the draw call returns.
void WebGlFlush() {
    if (!gl.indices.empty())
        kd_gl_draw_batch(gl.vertices.data(), static_cast<int>(gl.vertices.size()), gl.indices.data(),
                         static_cast<int>(gl.indices.size()), gl.commands.data(),
                         static_cast<int>(gl.commands.size() / kGlCommandInts));
    gl.vertices.clear();
    gl.indices.clear();
    gl.commands.clear();
}

extern "C" {

void glBegin(GLenum mode) {
    // A batch can be split only between primitives, as indices count from its start. At 60000
    // vertices there is still room for a primitive of 5535. The flush must precede UseDrawState,
    // because it would discard the command just opened.
    if (gl.vertices.size() > kMaxBatchVertices) WebGlFlush();
    // State is sampled here, so a texture bound or a blend change made before glEnd counts from
    // the next primitive on.
    UseDrawState(CurrentDrawState());
    gl.inBegin = true;
    gl.mode = mode;
    gl.primitiveStart = gl.vertices.size();
}

void glEnd() {
    if (!gl.inBegin) return;
    gl.inBegin = false;
    Triangulate(gl.mode, gl.primitiveStart, gl.vertices.size() - gl.primitiveStart);
}

// Transforms at once, so primitives under different matrices can share a draw command. Ignored
// outside glBegin and glEnd, and once the batch holds 65535 vertices.
void glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
    if (!gl.inBegin || gl.vertices.size() >= 65535) return;
    Vertex v;
    Transform(Mvp(), x, y, z, v.clip);
    v.s = gl.texCoord[0];
    v.t = gl.texCoord[1];
    v.color = gl.packedColor;
    gl.vertices.push_back(v);
}

void glVertex2f(GLfloat x, GLfloat y) { glVertex3f(x, y, 0.0f); }
void glTexCoord2f(GLfloat s, GLfloat t) { gl.texCoord[0] = s, gl.texCoord[1] = t; }
void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) { SetColor(r, g, b, a); }
void glColor3f(GLfloat r, GLfloat g, GLfloat b) { SetColor(r, g, b, 1.0f); }

void glMatrixMode(GLenum mode) {
    gl.current = mode == GL_PROJECTION ? &gl.projection : &gl.modelview;
    if (mode != GL_PROJECTION && mode != GL_MODELVIEW) WarnOnce("a texture matrix");
}

void glLoadIdentity() { gl.current->Top() = Identity(); MatrixChanged(); }
// The copy equals the old top, so the cached product stays valid; a pop may uncover a different
// matrix and has to mark it.
void glPushMatrix() { gl.current->Push(); }
void glPopMatrix() { gl.current->Pop(); MatrixChanged(); }
void glLoadMatrixf(const GLfloat* m) { std::memcpy(gl.current->Top().m, m, sizeof(float) * 16); MatrixChanged(); }

void glMultMatrixf(const GLfloat* m) {
    Matrix other;
    std::memcpy(other.m, m, sizeof other.m);
    // The new matrix goes on the right and so acts on vertices before the earlier ones:
    // glTranslatef(1, 0, 0) followed by glScalef(2, 2, 2) takes (1, 0, 0) to (3, 0, 0).
    gl.current->Top() = Multiply(gl.current->Top(), other);
    MatrixChanged();
}

void glMultMatrixd(const GLdouble* m) {
    GLfloat f[16];
    for (int i = 0; i < 16; ++i) f[i] = static_cast<GLfloat>(m[i]);
    glMultMatrixf(f);
}

// The temporary matrix lives until the end of the full expression, so the pointer stays valid
// throughout the call. The same holds for the other callers below.
void glTranslatef(GLfloat x, GLfloat y, GLfloat z) { glMultMatrixf(Translation(x, y, z).m); }
void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) { glMultMatrixf(Rotation(angle, x, y, z).m); }
void glScalef(GLfloat x, GLfloat y, GLfloat z) { glMultMatrixf(Scaling(x, y, z).m); }

void glOrtho(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f) {
    glMultMatrixf(Orthographic(l, r, b, t, n, f).m);
}

void glFrustum(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f) {
    glMultMatrixf(Frustum(l, r, b, t, n, f).m);
}

// Needs no flush: the flags are read at the next glBegin, and commands already gathered keep their
// own copy.
void glEnable(GLenum cap) {
    if (cap == GL_BLEND) gl.blend = true;
    else if (cap == GL_DEPTH_TEST) gl.depthTest = true;
    else if (cap == GL_TEXTURE_2D) gl.texture2d = true;
    else WarnOnce("glEnable of this capability");
}

void glDisable(GLenum cap) {
    if (cap == GL_BLEND) gl.blend = false;
    else if (cap == GL_DEPTH_TEST) gl.depthTest = false;
    else if (cap == GL_TEXTURE_2D) gl.texture2d = false;
}

void glBlendFunc(GLenum src, GLenum dst) { gl.srcFactor = static_cast<int>(src), gl.dstFactor = static_cast<int>(dst); }

void glShadeModel(GLenum mode) {
    if (mode != GL_SMOOTH) WarnOnce("flat shading");
}

void glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a) {
    gl.clearColor[0] = r, gl.clearColor[1] = g, gl.clearColor[2] = b, gl.clearColor[3] = a;
}

void glClear(GLbitfield mask) {
    // Triangles gathered so far belong before the clear; drawn later, they would appear on top of
    // it.
    WebGlFlush();
    kd_gl_clear(static_cast<int>(mask), gl.clearColor[0], gl.clearColor[1], gl.clearColor[2],
                gl.clearColor[3], 1.0f);
}

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    // Gathered vertices are in clip space and meet the viewport only when drawn, so they must go
    // out under the old one.
    WebGlFlush();
    kd_gl_viewport(x, y, width, height);
}

void glFlush() { WebGlFlush(); }
void glFinish() { WebGlFlush(); }
// Callers cannot learn of a refused call from this; unsupported uses show up only through
// WarnOnce.
GLenum glGetError() { return GL_NO_ERROR; }

void glBindTexture(GLenum target, GLuint name) {
    // Needs no flush, since each command names its own texture.
    if (target == GL_TEXTURE_2D) gl.boundTexture = name;
}

void glPixelStorei(GLenum pname, GLint value) {
    if (pname == GL_UNPACK_ALIGNMENT) gl.unpackAlignment = value;
}

void glTexEnvi(GLenum, GLenum pname, GLint value) {
    if (pname == GL_TEXTURE_ENV_MODE && value != GL_MODULATE) WarnOnce("a texture environment other than GL_MODULATE");
}

void glTexParameteri(GLenum target, GLenum pname, GLint value) {
    if (target == GL_TEXTURE_2D) TextureParams(gl.boundTexture, pname, value);
}

void glTexImage2D(GLenum target, GLint level, GLint, GLsizei width, GLsizei height, GLint,
                  GLenum format, GLenum type, const GLvoid* pixels) {
    if (target != GL_TEXTURE_2D || level != 0) return WarnOnce("texture levels other than 0");
    if (type != GL_UNSIGNED_BYTE || (format != GL_RGB && format != GL_RGBA))
        return WarnOnce("a pixel format other than RGB or RGBA bytes");
    // Gathered commands refer to textures by name and would otherwise be drawn with the new
    // picture.
    WebGlFlush();
    const bool image = width > 0 && height > 0;
    gl.textures[gl.boundTexture].hasImage = image;
    gl.textures[gl.boundTexture].mipmapped = false;
    // RGBA pictures are taken as RGB: the game's pictures have no alpha.
    std::vector<uint8_t> rgb;
    const void* data = pixels;
    if (image && pixels && format == GL_RGBA) {
        // Widened before multiplying, so the product is not computed in int.
        rgb.resize(static_cast<size_t>(width) * height * 3);
        const uint8_t* p = static_cast<const uint8_t*>(pixels);
        for (size_t i = 0; i < rgb.size() / 3; ++i) std::memcpy(&rgb[i * 3], p + i * 4, 3);
        data = rgb.data();
    }
    // The repacked rows have no padding, hence alignment 1: a row of 3 pixels is 9 bytes, where
    // alignment 4 would expect 12. `rgb` is declared outside the branch so that it outlives this
    // call.
    kd_gl_texture_image(static_cast<int>(gl.boundTexture), image ? width : 0, image ? height : 0,
                        data, format == GL_RGBA ? 1 : gl.unpackAlignment, 0);
}

GLint gluBuild2DMipmaps(GLenum target, GLint, GLsizei width, GLsizei height, GLenum format,
                        GLenum type, const void* data) {
    // Refused input returns before the flush, leaving the texture's record and the batch as they
    // were.
    if (target != GL_TEXTURE_2D || type != GL_UNSIGNED_BYTE || format != GL_RGB || width <= 0 ||
        height <= 0 || !data)
        return GLU_INVALID_VALUE;
    WebGlFlush();
    gl.textures[gl.boundTexture].hasImage = true;
    gl.textures[gl.boundTexture].mipmapped = true;
    kd_gl_texture_image(static_cast<int>(gl.boundTexture), width, height, data, gl.unpackAlignment, 1);
    return 0;
}

void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar) {
    // Multiplies onto the current matrix rather than replacing it, so callers load the identity
    // first if they want the projection alone. With fovy 90 and aspect 1 both scale factors are 1.
    glMultMatrixf(Perspective(fovy, aspect, zNear, zFar).m);
}

}  // extern "C"

namespace {

void TextureParams(uint32_t name, GLenum pname, GLint value) {
    // Creates the record if the name is new, so parameters set before the picture are kept; the
    // upload functions change only hasImage and mipmapped.
    TextureInfo& record = gl.textures[name];
    switch (pname) {
    case GL_TEXTURE_WRAP_S: record.wrapS = value; break;
    case GL_TEXTURE_WRAP_T: record.wrapT = value; break;
    case GL_TEXTURE_MIN_FILTER: record.minFilter = value; break;
    case GL_TEXTURE_MAG_FILTER: record.magFilter = value; break;
    default: return WarnOnce("this texture parameter");
    }
    // Triangles already gathered must be sampled with the old parameters. An unknown parameter has
    // returned above and costs no flush.
    WebGlFlush();
    kd_gl_texture_params(static_cast<int>(name), record.wrapS, record.wrapT, record.minFilter,
                         record.magFilter);
}

}  // namespace
