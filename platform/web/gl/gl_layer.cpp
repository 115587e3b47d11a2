// OpenGL 1.1 on WebGL: the fixed-function calls the game makes
// (immediate mode, matrix stacks, textures by fixed names, blending, depth
// test) and GLU's gluPerspective and gluBuild2DMipmaps, kept as state here and
// drawn by one small shader (model-space vertices times one matrix, texture
// modulated by the vertex colour).
//
// What arrives between glBegin and glEnd is gathered, untransformed, into
// runs: consecutive primitives under one matrix and one draw state. A run
// goes to the geometry cache (gl_cache.h), which finds it among the
// meshes already on the graphics side or uploads it once; the frame then
// reaches WebGL as a list of draws, each a range of the cached indices with
// its matrix and state, sent when something has to happen in order: a clear,
// a viewport or texture change, a swap. The game sends the same bottle, tank
// and ground every frame, so after the first frame nothing is uploaded.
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

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/web/gl/gl_bridge.h"
#include "platform/web/gl/gl_cache.h"
#include "platform/web/gl/gl_matrix.h"

static_assert(sizeof(GlVertex) == kGlVertexBytes && offsetof(GlVertex, x) == kGlVertexPosition &&
                  offsetof(GlVertex, s) == kGlVertexTexCoord && offsetof(GlVertex, color) == kGlVertexColor,
              "the vertex layout gl.js gives the shader");

namespace {

struct TextureInfo {
    bool hasImage = false;
    bool mipmapped = false;
    int wrapS = GL_REPEAT, wrapT = GL_REPEAT;
    int minFilter = GL_NEAREST_MIPMAP_LINEAR, magFilter = GL_LINEAR;
    // OpenGL draws the colour alone for a texture that is not complete.
    bool Complete() const {
        const bool wantsMipmaps = minFilter != GL_NEAREST && minFilter != GL_LINEAR;
        return hasImage && (mipmapped || !wantsMipmaps);
    }
};

struct DrawState {
    int texture = -1;  // -1: untextured
    int blend = 0;
    int srcFactor = GL_ONE;
    int dstFactor = GL_ZERO;
    int depthTest = 0;
    int depthWrite = 1;
    int cullFace = 0;  // the faces culled, 0 for none
    bool operator!=(const DrawState& o) const {
        return texture != o.texture || blend != o.blend || srcFactor != o.srcFactor ||
               dstFactor != o.dstFactor || depthTest != o.depthTest || depthWrite != o.depthWrite ||
               cullFace != o.cullFace;
    }
};

// A run closes at the next glBegin once it holds this many vertices, and a
// primitive keeps no more than kPrimitiveVertexLimit: a run always fits the
// cache's arena.
constexpr size_t kRunVertexLimit = 8192;
constexpr size_t kPrimitiveVertexLimit = 16384;

struct GlState {
    MatrixStack modelview{32};
    MatrixStack projection{2};
    MatrixStack* current = &modelview;
    Matrix mvp;
    bool mvpDirty = true;
    float color[4] = {1, 1, 1, 1};
    uint32_t packedColor = 0xFFFFFFFFu;
    float texCoord[2] = {0, 0};
    float clearColor[4] = {0, 0, 0, 0};
    bool blend = false, depthTest = false, texture2d = false, depthWrite = true, cull = false;
    int cullMode = GL_BACK;
    int srcFactor = GL_ONE, dstFactor = GL_ZERO;
    uint32_t boundTexture = 0;
    int unpackAlignment = 4;
    std::map<uint32_t, TextureInfo> textures;
    // The run being gathered, in model space; indices count from its start.
    std::vector<GlVertex> runVertices;
    std::vector<uint16_t> runIndices;
    Matrix runMatrix;
    DrawState runState;
    bool runOpen = false;
    bool inBegin = false;
    GLenum mode = 0;
    size_t primitiveStart = 0;
    // Draws not yet sent: kGlCommandInts ints and one matrix each.
    std::vector<int32_t> commands;
    std::vector<float> matrices;
    GeometryCache cache{kGlArenaVertices, kGlArenaIndices};
};

GlState gl;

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
    gl.packedColor = static_cast<uint32_t>(ColorByte(r)) | (static_cast<uint32_t>(ColorByte(g)) << 8) |
                     (static_cast<uint32_t>(ColorByte(b)) << 16) |
                     (static_cast<uint32_t>(ColorByte(a)) << 24);
}

DrawState CurrentDrawState() {
    DrawState state;
    auto found = gl.textures.find(gl.boundTexture);
    bool textured = gl.texture2d && found != gl.textures.end() && found->second.Complete();
    state.texture = textured ? static_cast<int>(gl.boundTexture) : -1;
    state.blend = gl.blend;
    state.srcFactor = gl.srcFactor;
    state.dstFactor = gl.dstFactor;
    state.depthTest = gl.depthTest;
    state.depthWrite = gl.depthWrite;
    state.cullFace = gl.cull ? gl.cullMode : 0;
    return state;
}

void AddTriangle(size_t a, size_t b, size_t c) {
    gl.runIndices.push_back(static_cast<uint16_t>(a));
    gl.runIndices.push_back(static_cast<uint16_t>(b));
    gl.runIndices.push_back(static_cast<uint16_t>(c));
}

// The primitive gathered since glBegin, as triangles.
void Triangulate(GLenum mode, size_t first, size_t count) {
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
        for (size_t i = 0; i + 3 < count; i += 2) {
            AddTriangle(first + i, first + i + 1, first + i + 3);
            AddTriangle(first + i, first + i + 3, first + i + 2);
        }
        break;
    case GL_TRIANGLE_STRIP:
        for (size_t i = 2; i < count; ++i) {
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

const Matrix& Mvp() {
    if (gl.mvpDirty) {
        gl.mvp = Multiply(gl.projection.Top(), gl.modelview.Top());
        gl.mvpDirty = false;
    }
    return gl.mvp;
}

void MatrixChanged() {
    gl.mvpDirty = true;
}

void TextureParams(uint32_t name, GLenum pname, GLint value);

void SendDraws() {
    if (!gl.commands.empty())
        kd_gl_draw(gl.commands.data(), static_cast<int>(gl.commands.size() / kGlCommandInts),
                   gl.matrices.data());
    gl.commands.clear();
    gl.matrices.clear();
}

// Whether the run lies wholly outside one side of the view volume: then none
// of its triangles can reach a pixel. The corners of its box in model space,
// taken to clip space, all beyond one plane (x > w, x < -w, and so on for y
// and z) put everything inside the box beyond it too, as the planes are
// linear in the vertex.
bool RunOutsideView() {
    float low[3] = {gl.runVertices[0].x, gl.runVertices[0].y, gl.runVertices[0].z};
    float high[3] = {low[0], low[1], low[2]};
    for (const GlVertex& v : gl.runVertices) {
        const float p[3] = {v.x, v.y, v.z};
        for (int i = 0; i < 3; ++i) low[i] = p[i] < low[i] ? p[i] : low[i], high[i] = p[i] > high[i] ? p[i] : high[i];
    }
    int outside[6] = {0, 0, 0, 0, 0, 0};
    for (int corner = 0; corner < 8; ++corner) {
        float clip[4];
        Transform(gl.runMatrix, corner & 1 ? high[0] : low[0], corner & 2 ? high[1] : low[1],
                  corner & 4 ? high[2] : low[2], clip);
        for (int axis = 0; axis < 3; ++axis) {
            outside[axis * 2] += clip[axis] > clip[3];
            outside[axis * 2 + 1] += clip[axis] < -clip[3];
        }
    }
    for (int plane = 0; plane < 6; ++plane)
        if (outside[plane] == 8) return true;
    return false;
}

// The run becomes a draw of its mesh in the cache, uploaded first if new;
// a run out of sight is left out.
void CloseRun() {
    if (!gl.runOpen) return;
    gl.runOpen = false;
    if (!gl.runIndices.empty() && !RunOutsideView()) {
        const GeometryCache::Placement p = gl.cache.Place(gl.runVertices.data(), gl.runVertices.size(),
                                                          gl.runIndices.data(), gl.runIndices.size());
        if (!p.placed) {
            WarnOnce("a run larger than the geometry cache");
            gl.runVertices.clear();
            gl.runIndices.clear();
            return;
        }
        if (p.emptied) SendDraws();  // they draw what the upload overwrites
        if (p.upload)
            kd_gl_upload(static_cast<int>(p.vertexOffset), p.vertices, static_cast<int>(p.vertexCount),
                         static_cast<int>(p.firstIndex), p.indices, static_cast<int>(p.indexCount));
        const DrawState& s = gl.runState;
        int32_t command[kGlCommandInts] = {};
        command[kGlCommandFirstIndex] = static_cast<int32_t>(p.firstIndex);
        command[kGlCommandIndexCount] = static_cast<int32_t>(p.indexCount);
        command[kGlCommandTexture] = s.texture;
        command[kGlCommandBlend] = s.blend;
        command[kGlCommandSrcFactor] = s.srcFactor;
        command[kGlCommandDstFactor] = s.dstFactor;
        command[kGlCommandDepthTest] = s.depthTest;
        command[kGlCommandInstances] = 1;
        command[kGlCommandDepthWrite] = s.depthWrite;
        command[kGlCommandCullFace] = s.cullFace;
        // The same mesh again with the same state, right after: one more
        // instance of the last draw, which draws its instances in order.
        int32_t* last = gl.commands.empty() ? nullptr : &gl.commands[gl.commands.size() - kGlCommandInts];
        auto sameDraw = [&] {
            for (int i = 0; i < kGlCommandInts; ++i)
                if (i != kGlCommandInstances && command[i] != last[i]) return false;
            return true;
        };
        if (last && sameDraw() && last[kGlCommandInstances] < kGlMaxInstances)
            ++last[kGlCommandInstances];
        else
            gl.commands.insert(gl.commands.end(), command, command + kGlCommandInts);
        gl.matrices.insert(gl.matrices.end(), gl.runMatrix.m, gl.runMatrix.m + 16);
    }
    gl.runVertices.clear();
    gl.runIndices.clear();
}

}  // namespace

bool WebGlOpen() {
    gl.runOpen = gl.inBegin = false;
    gl.runVertices.clear();
    gl.runIndices.clear();
    gl.commands.clear();
    gl.matrices.clear();
    gl.cache = GeometryCache(kGlArenaVertices, kGlArenaIndices);
    return kd_gl_open(kGlArenaVertices, kGlArenaIndices) != 0;
}

void WebGlFlush() {
    CloseRun();
    SendDraws();
}

extern "C" {

void glBegin(GLenum mode) {
    const DrawState state = CurrentDrawState();
    const Matrix& matrix = Mvp();
    if (gl.runOpen && (state != gl.runState || std::memcmp(matrix.m, gl.runMatrix.m, sizeof matrix.m) != 0 ||
                       gl.runVertices.size() >= kRunVertexLimit))
        CloseRun();
    if (!gl.runOpen) {
        gl.runOpen = true;
        gl.runState = state;
        gl.runMatrix = matrix;
    }
    gl.inBegin = true;
    gl.mode = mode;
    gl.primitiveStart = gl.runVertices.size();
}

void glEnd() {
    if (!gl.inBegin) return;
    gl.inBegin = false;
    Triangulate(gl.mode, gl.primitiveStart, gl.runVertices.size() - gl.primitiveStart);
}

void glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
    if (!gl.inBegin) return;
    if (gl.runVertices.size() - gl.primitiveStart >= kPrimitiveVertexLimit)
        return WarnOnce("a primitive of more than 16384 vertices");
    gl.runVertices.push_back(GlVertex{x, y, z, gl.texCoord[0], gl.texCoord[1], gl.packedColor});
}

void glVertex2f(GLfloat x, GLfloat y) { glVertex3f(x, y, 0.0f); }
void glTexCoord2f(GLfloat s, GLfloat t) { gl.texCoord[0] = s, gl.texCoord[1] = t; }
void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) { SetColor(r, g, b, a); }
void glColor3f(GLfloat r, GLfloat g, GLfloat b) { SetColor(r, g, b, 1.0f); }
void glColor4fv(const GLfloat* v) { SetColor(v[0], v[1], v[2], v[3]); }

void glMatrixMode(GLenum mode) {
    gl.current = mode == GL_PROJECTION ? &gl.projection : &gl.modelview;
    if (mode != GL_PROJECTION && mode != GL_MODELVIEW) WarnOnce("a texture matrix");
}

void glLoadIdentity() { gl.current->Top() = Identity(); MatrixChanged(); }
void glPushMatrix() { gl.current->Push(); }
void glPopMatrix() { gl.current->Pop(); MatrixChanged(); }
void glLoadMatrixf(const GLfloat* m) { std::memcpy(gl.current->Top().m, m, sizeof(float) * 16); MatrixChanged(); }

void glMultMatrixf(const GLfloat* m) {
    Matrix other;
    std::memcpy(other.m, m, sizeof other.m);
    gl.current->Top() = Multiply(gl.current->Top(), other);
    MatrixChanged();
}

void glMultMatrixd(const GLdouble* m) {
    GLfloat f[16];
    for (int i = 0; i < 16; ++i) f[i] = static_cast<GLfloat>(m[i]);
    glMultMatrixf(f);
}

void glTranslatef(GLfloat x, GLfloat y, GLfloat z) { glMultMatrixf(Translation(x, y, z).m); }
void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) { glMultMatrixf(Rotation(angle, x, y, z).m); }
void glScalef(GLfloat x, GLfloat y, GLfloat z) { glMultMatrixf(Scaling(x, y, z).m); }

void glOrtho(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f) {
    glMultMatrixf(Orthographic(l, r, b, t, n, f).m);
}

void glFrustum(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f) {
    glMultMatrixf(Frustum(l, r, b, t, n, f).m);
}

void glEnable(GLenum cap) {
    if (cap == GL_BLEND) gl.blend = true;
    else if (cap == GL_DEPTH_TEST) gl.depthTest = true;
    else if (cap == GL_TEXTURE_2D) gl.texture2d = true;
    else if (cap == GL_CULL_FACE) gl.cull = true;
    else WarnOnce("glEnable of this capability");
}

void glDisable(GLenum cap) {
    if (cap == GL_BLEND) gl.blend = false;
    else if (cap == GL_DEPTH_TEST) gl.depthTest = false;
    else if (cap == GL_TEXTURE_2D) gl.texture2d = false;
    else if (cap == GL_CULL_FACE) gl.cull = false;
}

void glDepthMask(GLboolean flag) { gl.depthWrite = flag != GL_FALSE; }

// (the front faces are the counter-clockwise ones, OpenGL's default: the
// layer's triangles keep their primitive's winding)
void glCullFace(GLenum mode) {
    if (mode == GL_FRONT || mode == GL_BACK || mode == GL_FRONT_AND_BACK) gl.cullMode = static_cast<int>(mode);
}

void glBlendFunc(GLenum src, GLenum dst) { gl.srcFactor = static_cast<int>(src), gl.dstFactor = static_cast<int>(dst); }

void glShadeModel(GLenum mode) {
    if (mode != GL_SMOOTH) WarnOnce("flat shading");
}

void glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a) {
    gl.clearColor[0] = r, gl.clearColor[1] = g, gl.clearColor[2] = b, gl.clearColor[3] = a;
}

void glClear(GLbitfield mask) {
    WebGlFlush();
    kd_gl_clear(static_cast<int>(mask), gl.clearColor[0], gl.clearColor[1], gl.clearColor[2],
                gl.clearColor[3], 1.0f);
}

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    WebGlFlush();
    kd_gl_viewport(x, y, width, height);
}

void glFlush() { WebGlFlush(); }
void glFinish() { WebGlFlush(); }
GLenum glGetError() { return GL_NO_ERROR; }

void glBindTexture(GLenum target, GLuint name) {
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
    WebGlFlush();
    const bool image = width > 0 && height > 0;
    gl.textures[gl.boundTexture].hasImage = image;
    gl.textures[gl.boundTexture].mipmapped = false;
    // RGBA pictures are taken as RGB: the game's pictures have no alpha.
    std::vector<uint8_t> rgb;
    const void* data = pixels;
    if (image && pixels && format == GL_RGBA) {
        rgb.resize(static_cast<size_t>(width) * height * 3);
        const uint8_t* p = static_cast<const uint8_t*>(pixels);
        for (size_t i = 0; i < rgb.size() / 3; ++i) std::memcpy(&rgb[i * 3], p + i * 4, 3);
        data = rgb.data();
    }
    kd_gl_texture_image(static_cast<int>(gl.boundTexture), image ? width : 0, image ? height : 0,
                        data, format == GL_RGBA ? 1 : gl.unpackAlignment, 0);
}

GLint gluBuild2DMipmaps(GLenum target, GLint, GLsizei width, GLsizei height, GLenum format,
                        GLenum type, const void* data) {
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
    glMultMatrixf(Perspective(fovy, aspect, zNear, zFar).m);
}

}  // extern "C"

namespace {

void TextureParams(uint32_t name, GLenum pname, GLint value) {
    TextureInfo& record = gl.textures[name];
    switch (pname) {
    case GL_TEXTURE_WRAP_S: record.wrapS = value; break;
    case GL_TEXTURE_WRAP_T: record.wrapT = value; break;
    case GL_TEXTURE_MIN_FILTER: record.minFilter = value; break;
    case GL_TEXTURE_MAG_FILTER: record.magFilter = value; break;
    default: return WarnOnce("this texture parameter");
    }
    WebGlFlush();
    kd_gl_texture_params(static_cast<int>(name), record.wrapS, record.wrapT, record.minFilter,
                         record.magFilter);
}

}  // namespace
