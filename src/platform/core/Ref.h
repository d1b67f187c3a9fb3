#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace rp {

std::string demangle(const char* mangled);

// Thrown when an empty reference is used; the dispatcher turns it into one log line.
class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

// Anything a Ref can point at. Each instance owns a token; a copy gets a token of its
// own, so a cloned object is a new target.
class Lifetime {
public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) : token_(std::make_shared<char>(0)) {}
    // Assigning keeps this object's own token, so assigning to itself has nothing to guard.
    Lifetime& operator=(const Lifetime&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment)
    virtual ~Lifetime() = default;
    std::weak_ptr<char> lifetimeToken() const { return token_; }

private:
    std::shared_ptr<char> token_;
};

// A reference that reads as empty once its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) token_ = p->lifetimeToken();
    }
    Ref(T& p) : Ref(&p) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : Ref(o.get()) {}

    T* get() const { return token_.expired() ? nullptr : ptr_; }
    T& operator*() const { return deref(); }
    T* operator->() const { return &deref(); }
    explicit operator bool() const { return get() != nullptr; }
    bool empty() const { return get() == nullptr; }
    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }

    T& deref() const {
        T* p = get();
        if (!p) throw MissingReference("missing reference to " + demangle(typeid(T).name()));
        return *p;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> token_;
};

// Checked index into a list: reading past the end is a missing reference too.
template <class V>
auto& at(V& list, long index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size())
        throw MissingReference("index " + std::to_string(index) + " outside a list of " +
                               std::to_string(list.size()));
    return list[static_cast<size_t>(index)];
}

}  // namespace rp
