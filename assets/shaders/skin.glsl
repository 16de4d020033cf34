// Skinning on the GPU, shared by every shader that draws meshes. Each vertex blends up to four
// bones of the palette, which carries mesh-space points into the renderer's local space; a
// vertex with no weight on a palette bone stays at rest. boneCount 0: drawn as it is. The
// palette's size is SkinnedMeshRenderer::kMaxGpuBones.
layout(location = 3) in vec4 boneIndices;
layout(location = 4) in vec4 boneWeights;
uniform int boneCount;
uniform mat4 bones[48];

// The inverse transpose of a bone's turn: its columns' cross products over the determinant.
mat3 boneNormalMatrix(mat4 m) {
    vec3 a = m[0].xyz, b = m[1].xyz, c = m[2].xyz;
    vec3 bc = cross(b, c);
    return mat3(bc, cross(c, a), cross(a, b)) / dot(a, bc);
}

void skin(inout vec3 p, inout vec3 n) {
    if (boneCount == 0) return;
    vec3 sp = vec3(0.0), sn = vec3(0.0);
    float total = 0.0;
    for (int k = 0; k < 4; ++k) {
        float w = boneWeights[k];
        int b = int(boneIndices[k] + 0.5);
        if (w == 0.0 || b >= boneCount) continue;
        sp += (bones[b] * vec4(p, 1.0)).xyz * w;
        sn += boneNormalMatrix(bones[b]) * n * w;
        total += w;
    }
    if (total == 0.0) return;
    p = sp;
    if (dot(sn, sn) > 0.0) n = normalize(sn);
}
