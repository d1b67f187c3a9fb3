/*
 * Builds a row of caller-made items and lets the arranger space them. The items have to be in the
 * arranger's list before it runs, and the row moves to its final place only afterwards.
 */
#include "content/prefabs/Rows.h"

#include "content/prefabs/Kit.h"
#include "decoration/Arrangments.h"
#include "platform/core/World.h"

namespace content {

rp::SceneObject& buildRow(rp::World& w, rp::SceneObject& parent, const std::string& name, glm::vec3 at,
                          float across, float along, int count,
                          const std::function<void(rp::SceneObject&, int)>& make) {
    auto& row = w.create(name);
    auto& arranger = row.add<game::Arrangments>();
    // At most one of the three flags is set: steps 6 and 3.5 give diagonal alone, 0 and 12
    // vertical alone.
    arranger.arrangeDiagonal = across != 0.0f && along != 0.0f;
    arranger.arrangeHorizontal = !arranger.arrangeDiagonal && across != 0.0f;
    arranger.arrangeVertical = !arranger.arrangeDiagonal && along != 0.0f;
    arranger.horizontal_distance = across;
    arranger.vertical_distance = along;
    for (int i = 0; i < count; ++i) {
        auto& item = kit::node(w, name + " " + std::to_string(i), &row);
        make(item, i);
        arranger.items.push_back(&item);
    }
    // A single item (or no step) is simply at the row's start.
    if (arranger.arrangeDiagonal || arranger.arrangeHorizontal || arranger.arrangeVertical)
        arranger.Arrange();
    // Set after the reparenting, `at` counts from the parent.
    row.setParent(&parent);
    row.transform.setLocalPosition(at);
    return row;
}

}  // namespace content
