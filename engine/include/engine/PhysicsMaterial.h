// The surface of a physics shape: density, restitution (bounce) and friction.
#pragma once

namespace engine {

struct PhysicsMaterial {
    float density = 0;
    float restitution = 0;
    float friction = 0;

    constexpr PhysicsMaterial() = default;
    constexpr PhysicsMaterial(float d, float r, float f) : density(d), restitution(r), friction(f) {}
};

// What a shape gets when its creator names no material.
inline constexpr PhysicsMaterial PHYSICSBODY_MATERIAL_DEFAULT{1.0f, 0.0f, 0.5f};

}  // namespace engine
