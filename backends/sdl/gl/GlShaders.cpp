// Shader sources. The mesh fragment shader is where "_Transition" takes effect: the surface colour
// blends towards its own luminance gray as the value goes from 0 to 1, then takes the light.
#include "backends/sdl/gl/GlShaders.h"

namespace engine::sdl::shaders {

// Holds the GLSL for two pipelines: lit, instanced meshes, and flat quads whose outline is
// computed per pixel. Each vertex shader places its vertices and hands the rest to its fragment
// shader, so the out and in names and types must agree within a pair. The layout locations must
// equal the enum values in the header, and the uniform names must match the strings the renderer
// looks up. The version directive has to be the very first text of each source, which is why it
// follows the opening parenthesis directly.
const char* const MeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in vec4 iColor;
layout(location = 11) in float iTransition;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out float vTransition;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    vUv = aUv;
    vColor = iColor;
    vTransition = iTransition;
    gl_Position = uViewProjection * model * vec4(aPosition, 1.0);
}
)";

// At transition 0.5, pure red (1, 0, 0) has gray 0.299 and becomes about (0.65, 0.15, 0.15) before
// lighting. The normal is normalized again because interpolation shortens it. Surfaces facing away
// from the light clamp to zero diffuse and keep only the ambient part; alpha is left alone by both
// steps.
const char* const MeshFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vTransition;
uniform sampler2D uTexture;
uniform vec3 uTowardsLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec4 base = vColor * texture(uTexture, vUv);
    float gray = dot(base.rgb, vec3(0.299, 0.587, 0.114));
    vec3 albedo = mix(base.rgb, vec3(gray), clamp(vTransition, 0.0, 1.0));
    float diffuse = max(dot(normalize(vNormal), normalize(uTowardsLight)), 0.0);
    fragColor = vec4(albedo * (uAmbient + uLightColor * diffuse), base.a);
}
)";

// aShape.w carries the shape number and should be equal on all of a quad's vertices, since it is
// interpolated; the fragment shader adds 0.5 before truncating, so 2.999 still selects 3. aLocal
// is the point the distances are measured from, in the same units as the sizes in aShape.
const char* const SpriteVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec2 aLocal;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
out vec2 vLocal;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vLocal = aLocal;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Shapes are cut by signed distances so edges stay smooth at any size; fwidth turns a distance
// into about one pixel of antialiasing.
const char* const SpriteFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
in vec2 vLocal;
uniform sampler2D uTexture;
out vec4 fragColor;
float RoundedBox(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + vec2(radius);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}
void main() {
    int shape = int(vShape.w + 0.5);
    vec4 color = vColor;
    if (shape == 3) {
        float d = texture(uTexture, vUv).r;
        float w = max(fwidth(d) * 0.7, 0.001);
        color.a *= smoothstep(0.5 - w, 0.5 + w, d);
    } else if (shape == 2) {
        float r = length(vLocal);
        color.a *= clamp(1.0 - r, 0.0, 1.0) * clamp(1.4 - r, 0.0, 1.0);
    } else {
        float radius = min(vShape.x, vShape.y);
        float d;
        if (shape == 1) d = length(vLocal) - radius;
        else if (shape == 5) d = abs(length(vLocal) - radius + vShape.z * 0.5) - vShape.z * 0.5;
        else d = RoundedBox(vLocal, vShape.xy, min(vShape.z, radius));
        float pixel = max(fwidth(d), 0.0001);
        color.a *= clamp(0.5 - d / pixel, 0.0, 1.0);
        if (shape == 4) color *= texture(uTexture, vUv);
    }
    if (color.a <= 0.002) discard;
    fragColor = color;
}
)";

}  // namespace engine::sdl::shaders
