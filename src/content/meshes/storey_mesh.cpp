/*
 * Builds the plain box of a storey, with StoreyFaceStyle choosing the colour and facade
 * coordinates of each face.
 */
#include "content/meshes/storey_mesh.h"

#include "content/meshes/facade.h"

namespace rubble {

FaceStyle StoreyFaceStyle(const StoreyLook& look, BoxFace face) {
  switch (face) {
    case BoxFace::NegX:
    case BoxFace::PosX:
      return {look.wall, FacadeUv(FacadeSurface::WallX, look.windowPattern)};
    case BoxFace::NegZ:
    case BoxFace::PosZ:
      return {look.wall, FacadeUv(FacadeSurface::WallZ, look.windowPattern)};
    case BoxFace::NegY:
    case BoxFace::PosY:
      break;
  }
  // Top and bottom share the cap colour and carry no window pattern.
  return {look.cap, FacadeUv(FacadeSurface::Plain, 0)};
}

std::shared_ptr<Mesh> BuildStoreyMesh(const Vector3& size, const StoreyLook& look) {
  BoxStyles styles;
  // The face number doubles as the index into `styles`, so BoxFace values must run from 0 in the
  // order AddBoxFaces expects.
  for (int f = 0; f < kBoxFaceCount; ++f)
    styles[f] = StoreyFaceStyle(look, static_cast<BoxFace>(f));
  MeshBuilder builder;
  builder.AddBoxFaces({0, size.y * 0.5f, 0}, size, styles);
  return builder.Build();
}

}  // namespace rubble
