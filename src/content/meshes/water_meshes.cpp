/*
 * Fills a mesh directly with a grid of vertices at their rest heights and, if asked, a vertical
 * skirt in front of it. The grid's vertices come first, row by row, and the skirt's two rows are
 * appended after them, so the indices depend on that order.
 */
#include "content/meshes/water_meshes.h"

#include <cmath>

namespace rubble {

std::shared_ptr<Mesh> BuildWaterSurfaceMesh(const WaterSurfaceDesc& d) {
  auto mesh = std::make_shared<Mesh>();
  // Counts vertices, hence one more than the steps: -100 to 100 by 1 gives 201. Rounding keeps a
  // quotient such as 199.9999 from losing the last column.
  const int columns = static_cast<int>(std::round((d.x1 - d.x0) / d.dx)) + 1;
  const int rows = static_cast<int>(d.rows.size());
  auto x = [&](int i) { return d.x0 + d.dx * static_cast<float>(i); };
  // The grid, row by row; each quad faces up.
  for (int r = 0; r < rows; ++r)
    for (int i = 0; i < columns; ++i) {
      const float z = d.rows[static_cast<size_t>(r)];
      mesh->positions.push_back({x(i), d.restY(x(i), z), z});
      mesh->colors.push_back(d.surface);
    }
  auto at = [&](int r, int i) { return static_cast<uint32_t>(r * columns + i); };
  for (int r = 0; r + 1 < rows; ++r)
    for (int i = 0; i + 1 < columns; ++i) {
      uint32_t a = at(r, i), b = at(r + 1, i), c = at(r, i + 1), e = at(r + 1, i + 1);
      // Two triangles share the diagonal from b to c; their order makes both face up.
      mesh->indices.insert(mesh->indices.end(), {a, b, c, c, b, e});
    }
  // The skirt reads the front row, so it needs at least one.
  if (d.skirt && rows > 0) {
    // Top edge: movable, at the front row's rest heights; bottom edge fixed.
    const uint32_t top = static_cast<uint32_t>(mesh->positions.size());
    // Heights are taken at the front row's z although the skirt hangs at skirtZ, so its top edge
    // matches the height of the grid's edge.
    const float z0 = d.rows[0];
    for (int i = 0; i < columns; ++i) {
      mesh->positions.push_back({x(i), d.restY(x(i), z0), d.skirtZ});
      mesh->colors.push_back(d.surface);
    }
    const uint32_t bottom = static_cast<uint32_t>(mesh->positions.size());
    for (int i = 0; i < columns; ++i) {
      mesh->positions.push_back({x(i), d.skirtBottom, d.skirtZ});
      mesh->colors.push_back(d.deep);
    }
    // Each quad faces -z, towards the side-view camera.
    for (uint32_t i = 0; i + 1 < static_cast<uint32_t>(columns); ++i)
      mesh->indices.insert(mesh->indices.end(), {bottom + i, top + i, bottom + i + 1,
                                                 bottom + i + 1, top + i, top + i + 1});
  }
  // Assigned once the skirt is in, so that the normals match the positions in number.
  mesh->normals.assign(mesh->positions.size(), Vector3(0, 1, 0));  // lit by facet anyway
  mesh->RecalculateBounds();
  return mesh;
}

}  // namespace rubble
