#pragma once
#include <cstddef>
#include <glm/glm.hpp>
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/media/FigureLook.h"

namespace rp {

// The one drawable component: a lit unit shape scaled to `size` around the object's
// pose (plus `offset`, in local units), or a procedural runner figure. The window's
// renderer draws every active, visible one (ActiveMeshes keeps them); headless runs
// never look at it.
class MeshRenderer : public Behaviour {
public:
    enum class Shape { Box, Cylinder, Sphere, Plane, Figure };

    // Where the shape lies is kept by the drawn set while its object stands still, so
    // shape, size and offset are written through setters that tell it.
    Shape shape() const { return shape_; }
    void setShape(Shape s);
    // Local extents. A Plane uses x and z; a Figure stands size.y tall on its origin (its
    // feet), with proportions of its own.
    const glm::vec3& size() const { return size_; }
    void setSize(const glm::vec3& s);
    // Local offset of the shape's centre (a Figure's feet) from the origin.
    const glm::vec3& offset() const { return offset_; }
    void setOffset(const glm::vec3& o);

    // The unit shape (a unit box, cylinder, sphere or plane; a figure's own space) put
    // where the world shows it: at the offset, scaled to the size (a figure's to size.y).
    glm::mat4 shapeMatrix() const;
    // A sphere holding every corner of the shape however its matrix shears it: its
    // centre and its radius.
    glm::vec4 bounds() const;

    glm::vec4 color{1.0f};
    bool visible = true;
    // Coins and diamonds: drawn at full brightness whatever the light.
    bool emissive = false;
    // For Shape::Figure: what the figure looks like and how it poses; without one it is
    // not drawn. The figure is posed from the animator on this object or the nearest
    // parent (its current state and normalised time).
    std::shared_ptr<const FigureLook> figure;

    void OnActivate() override;
    void OnDeactivate() override;

private:
    friend class ActiveMeshes;
    void reshaped();
    // Where this renderer sits in the world's ActiveMeshes; a copy starts outside it.
    struct Slot {
        static constexpr size_t kNone = static_cast<size_t>(-1);
        size_t index = kNone;
        Slot() = default;
        Slot(const Slot&) {}
        Slot& operator=(const Slot&) { return *this; }
    };
    Slot slot_;
    Shape shape_ = Shape::Box;
    glm::vec3 size_{1.0f};
    glm::vec3 offset_{0.0f};
};

}  // namespace rp
