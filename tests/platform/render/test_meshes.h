#pragma once
#include <memory>

#include "platform/render.h"

namespace rubble::test {

// An axis-aligned box of the given size around the origin, one colour, four
// vertices per face, clockwise (front-facing) seen from outside.
std::shared_ptr<Mesh> MakeBox(const Vector3& size, Color32 color);
// A quad in the xy plane facing -z (towards a camera that looks along +z).
std::shared_ptr<Mesh> MakeQuad(float width, float height, Color32 color);

// A scene object with a mesh filter and a renderer.
MeshRenderer* AddMeshObject(const char* name, std::shared_ptr<Mesh> mesh,
                            std::shared_ptr<Material> material, const Vector3& position);

}  // namespace rubble::test
