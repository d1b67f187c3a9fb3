#pragma once
#include <cstdint>
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rp {

class SceneObject;

enum class Space { Self, World };

// Local position, rotation and scale; world values are derived through the parents.
// Euler angles are in degrees, as authored content expects.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    // A value written that differs from the one held tells the world's placement watcher,
    // if one listens, that this object and everything under it may have moved.
    void setLocalPosition(const glm::vec3& p) {
        if (sameBits(p, localPosition_)) return;
        localPosition_ = p;
        moved();
    }
    void setLocalRotation(const glm::quat& r) {
        if (sameBits(r, localRotation_)) return;
        localRotation_ = r;
        moved();
    }
    void setLocalScale(const glm::vec3& s) {
        if (sameBits(s, localScale_)) return;
        localScale_ = s;
        moved();
    }

    SceneObject& object() const { return *owner_; }
    Transform* parent() const;

    glm::mat4 localMatrix() const;
    glm::mat4 worldMatrix() const { return cachedWorld(); }
    // A number that changes whenever the world matrix is worked out anew, that is
    // whenever a local value of this transform or of an ancestor, or the parent, has
    // changed since the last look.
    uint64_t worldVersion() const {
        cachedWorld();
        return cache_.version;
    }

    glm::vec3 position() const;
    void setPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void setRotation(const glm::quat& world);
    void setPositionAndRotation(const glm::vec3& p, const glm::quat& r);

    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    void translate(const glm::vec3& delta, Space space = Space::Self);
    void rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
    void lookAt(const glm::vec3& worldTarget);

    // Marks a stretch of work that writes no transform (the trigger world's refresh):
    // within it each world matrix is checked against its local values once, and later
    // reads trust that check, however many children ask.
    class ReadOnlyPass {
    public:
        ReadOnlyPass();
        ~ReadOnlyPass();
        ReadOnlyPass(const ReadOnlyPass&) = delete;
        ReadOnlyPass& operator=(const ReadOnlyPass&) = delete;

    private:
        friend class Transform;
        // The pass under way on this thread (0: none).
        static inline constinit thread_local uint64_t current_ = 0;
    };
    // Asks for the cache line a read inside a pass looks at first, for a walk that
    // knows which transform it will read a few turns ahead.
    void prefetchForPass() const { __builtin_prefetch(&cache_.checkedIn); }

    // World point of a local point, and back.
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;

private:
    friend class SceneObject;

    // The world matrix as last worked out and what it was worked out from. A read
    // compares the local values (and the parent's version) with what it was worked out
    // from, so a matrix read is right whoever wrote what.
    struct WorldCache {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        const Transform* parent = nullptr;
        uint64_t tree = 0;  // SceneObject::treeVersion() when `parent` was last read
        uint64_t parentVersion = 0;
        uint64_t version = 0;    // 0: never worked out
        uint64_t checkedIn = 0;  // the read-only pass that last checked it
        glm::mat4 matrix{1.0f};
    };
    // Inside a read-only pass, a matrix already checked in it is returned at once.
    const glm::mat4& cachedWorld() const {
        const uint64_t pass = ReadOnlyPass::current_;
        if (pass != 0 && cache_.checkedIn == pass) return cache_.matrix;
        return checkWorld();
    }
    const glm::mat4& checkWorld() const;

    // Bit for bit: a value written back unchanged keeps the cache, and a signed zero or a
    // NaN never passes for another value.
    template <class V>
    static bool sameBits(const V& a, const V& b) {
        return std::memcmp(&a, &b, sizeof(V)) == 0;  // NOLINT(bugprone-suspicious-memory-comparison)
    }
    void moved();

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    SceneObject* owner_;
    mutable WorldCache cache_;
};

}  // namespace rp
