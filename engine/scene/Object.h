#pragma once
// Nodes and components are Objects: each carries a life token, so that a `Weak` handle can
// tell whether the object it names still exists after the scene has destroyed it.
#include <memory>

namespace kl {

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    std::weak_ptr<const void> LifeToken() const { return life_; }

private:
    std::shared_ptr<const char> life_ = std::make_shared<const char>('\0');
};

// A non-owning handle that turns empty when its object is destroyed.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* object) : object_(object), life_(object ? object->LifeToken() : std::weak_ptr<const void>()) {}
    Weak(T& object) : Weak(&object) {}

    T* Get() const { return life_.expired() ? nullptr : object_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    // True when it once named an object, alive or not.
    bool WasSet() const { return object_ != nullptr; }
    void Reset() { *this = Weak(); }
    friend bool operator==(const Weak& a, const Weak& b) { return a.Get() == b.Get(); }

private:
    T* object_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace kl
