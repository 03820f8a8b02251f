#include "window/WorldEffects.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "window/Patterns.h"

namespace app {
namespace {

// A number from 0 to 1, the same for the same seed and index.
float Scatter(std::uint32_t seed, std::uint32_t index) {
  std::uint32_t h = seed * 747796405u + index * 2891336453u;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff);
}

glm::vec3 Direction(std::uint32_t seed, std::uint32_t index) {
  const float a = 6.2831853f * Scatter(seed, index * 2), z = 2.0f * Scatter(seed, index * 2 + 1) - 1.0f;
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(a), z, r * std::sin(a)};
}

glm::mat4 Ball(const glm::vec3& at, float diameter) {
  return glm::scale(glm::translate(glm::mat4(1.0f), at), glm::vec3(diameter));
}

// A thin box from `a` to `b`.
glm::mat4 Streak(const glm::vec3& a, const glm::vec3& b, float thickness) {
  const glm::vec3 along = b - a;
  const float length = std::max(glm::length(along), 1e-3f);
  const glm::vec3 dir = along / length;
  const glm::vec3 side =
      glm::normalize(glm::cross(std::abs(dir.y) > 0.95f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0), dir));
  glm::mat4 m(1.0f);
  m[0] = glm::vec4(side, 0);
  m[1] = glm::vec4(glm::cross(dir, side), 0);
  m[2] = glm::vec4(dir, 0);
  m[3] = glm::vec4((a + b) * 0.5f, 1);
  return glm::scale(m, glm::vec3(thickness, thickness, length));
}

float Seconds(int kind) {
  // Flash, Smoke, Tracer, Dust, Sparks, Splash, Puff, Fireball, BlastSmoke, Debris
  constexpr float kSeconds[] = {0.06f, 0.9f, 0.12f, 1.1f, 0.3f, 0.8f, 0.5f, 1.0f, 3.5f, 1.6f};
  return kSeconds[kind];
}

}  // namespace

void WorldEffects::Start(Kind kind, glm::vec3 from, glm::vec3 to, glm::vec3 colour, double now) {
  effects_.push_back({kind, from, to, colour, now, nextSeed_++});
}

void WorldEffects::Fired(const FiredShot& shot, const glm::vec3& muzzle, const MaterialTable& materials, double now) {
  Start(Kind::Flash, muzzle, shot.to, glm::vec3(1.0f, 0.85f, 0.4f), now);
  Start(Kind::Smoke, muzzle, muzzle, glm::vec3(0.62f), now);
  if (glm::distance(shot.from, shot.to) >= kLongShot)
    Start(Kind::Tracer, muzzle, shot.to, glm::vec3(1.0f, 0.95f, 0.6f), now);
  if (!shot.struck) return;
  // What the round meets decides what flies up, a little off the surface towards the shooter.
  const glm::vec3 at = shot.to + shot.normal * 0.05f;
  if (shot.flesh) {
    Start(Kind::Puff, at, at + shot.normal, glm::vec3(0.45f, 0.08f, 0.06f), now);
    return;
  }
  const Material& surface = materials.Find(shot.material);
  const auto pattern = static_cast<Pattern>(surface.pattern);
  if (pattern == Pattern::Metal)
    Start(Kind::Sparks, at, at + shot.normal, glm::vec3(1.0f, 0.8f, 0.35f), now);
  else if (pattern == Pattern::Water)
    Start(Kind::Splash, at, at + glm::vec3(0, 1, 0), glm::vec3(0.85f, 0.92f, 0.95f), now);
  else
    Start(Kind::Dust, at, at + shot.normal, glm::mix(surface.colour, glm::vec3(0.8f, 0.75f, 0.65f), 0.45f), now);
}

void WorldEffects::Exploded(const glm::vec3& at, double now) {
  Start(Kind::Fireball, at, at, glm::vec3(1.0f, 0.85f, 0.3f), now);
  Start(Kind::BlastSmoke, at, at, glm::vec3(0.22f), now);
  Start(Kind::Debris, at, at, glm::vec3(0.2f, 0.18f, 0.16f), now);
}

void WorldEffects::Add(std::vector<DrawInstance>& out, double now) {
  std::erase_if(effects_, [now](const Effect& e) { return now - e.started > Seconds(static_cast<int>(e.kind)); });
  const glm::vec3 gravity(0, -9.8f, 0);
  for (const Effect& e : effects_) {
    const float age = static_cast<float>(now - e.started);
    const float t = std::clamp(age / Seconds(static_cast<int>(e.kind)), 0.0f, 1.0f);
    const glm::vec3 away = e.to - e.from;  // the surface's normal for an impact
    const auto glowing = [&](Primitive p, const glm::mat4& m, glm::vec3 colour, float glow) {
      out.push_back({p, m, colour, glow, 0, 0});
    };
    switch (e.kind) {
      case Kind::Flash: glowing(Primitive::Sphere, Ball(e.from, 0.12f + 0.1f * t), e.colour, 1.0f); break;
      case Kind::Smoke:
        // A small grey puff drifting up and thinning away from the muzzle.
        glowing(Primitive::Sphere, Ball(e.from + glm::vec3(0, 0.4f * t, 0), 0.08f + 0.25f * t * (1.0f - t) * 2.0f),
                e.colour, 0.0f);
        break;
      case Kind::Tracer: {
        // A short streak running down the line of fire.
        const glm::vec3 along = e.to - e.from;
        const glm::vec3 head = e.from + along * std::min(1.0f, t * 1.2f);
        const glm::vec3 tail = e.from + along * std::max(0.0f, t * 1.2f - 0.35f);
        glowing(Primitive::Box, Streak(tail + glm::normalize(along) * 0.8f, head, 0.025f), e.colour, 1.0f);
        break;
      }
      case Kind::Dust:
        for (std::uint32_t i = 0; i < 5; ++i) {
          const glm::vec3 spread = glm::normalize(away + 0.7f * Direction(e.seed, i) + glm::vec3(0, 0.5f, 0));
          const float size = (0.15f + 0.25f * Scatter(e.seed, 20 + i)) * (0.6f + 1.4f * t) * (1.0f - t * t);
          glowing(Primitive::Sphere, Ball(e.from + spread * (0.9f * std::sqrt(t)), size), e.colour, 0.0f);
        }
        break;
      case Kind::Sparks:
        for (std::uint32_t i = 0; i < 7; ++i) {
          const glm::vec3 v =
              glm::normalize(away + 0.9f * Direction(e.seed, i)) * (4.0f + 3.0f * Scatter(e.seed, 30 + i));
          const glm::vec3 at = e.from + v * age + 0.5f * gravity * age * age;
          glowing(Primitive::Box, Streak(at - v * 0.02f, at, 0.012f), e.colour, 1.0f);
        }
        break;
      case Kind::Splash:
        for (std::uint32_t i = 0; i < 6; ++i) {
          glm::vec3 d = Direction(e.seed, i);
          d = glm::normalize(glm::vec3(d.x * 0.5f, 2.5f + Scatter(e.seed, 40 + i), d.z * 0.5f));
          const glm::vec3 v = d * 3.5f;
          const glm::vec3 at = e.from + v * age + 0.5f * gravity * age * age;
          glowing(Primitive::Sphere, Ball(at, 0.12f * (1.0f - t) + 0.03f), e.colour, 0.0f);
        }
        break;
      case Kind::Puff:
        glowing(Primitive::Sphere, Ball(e.from + away * (0.25f * t), 0.12f + 0.3f * t * (1.0f - t)), e.colour, 0.0f);
        break;
      case Kind::Fireball: {
        // Lobes of fire round a white-hot core, swelling, rising and cooling to a dull red.
        const float radius = 0.6f + 3.4f * std::sqrt(t);
        const glm::vec3 centre = e.from + glm::vec3(0, radius * 0.45f, 0);
        const glm::vec3 hot(1.0f, 0.95f, 0.7f), orange(1.0f, 0.55f, 0.12f), cold(0.3f, 0.08f, 0.04f);
        glowing(Primitive::Sphere, Ball(centre, radius * 1.1f * (1.0f - 0.5f * t)), glm::mix(hot, orange, t),
                1.0f - 0.4f * t);
        for (std::uint32_t i = 0; i < 7; ++i) {
          glm::vec3 d = Direction(e.seed, i);
          d.y = 0.3f + 0.7f * std::abs(d.y);
          const float lobe = radius * (0.55f + 0.35f * Scatter(e.seed, 120 + i));
          const glm::vec3 colour =
              glm::mix(glm::mix(e.colour, orange, 0.5f + 0.5f * Scatter(e.seed, 130 + i)), cold, t);
          glowing(Primitive::Sphere, Ball(centre + d * radius * 0.6f, lobe * 2.0f * (1.0f - 0.3f * t)), colour,
                  0.85f - 0.6f * t);
        }
        break;
      }
      case Kind::BlastSmoke:
        // A dark column that climbs and spreads after the fire, then thins out.
        if (age < 0.35f) break;
        for (std::uint32_t i = 0; i < 6; ++i) {
          const glm::vec3 d = Direction(e.seed, i);
          const float rise = (2.0f + 2.5f * Scatter(e.seed, 50 + i)) * std::sqrt(t) * 3.0f;
          const float size = (2.0f + 2.0f * Scatter(e.seed, 60 + i)) * std::min(1.0f, t * 3.0f) * (1.0f - t * t);
          glowing(Primitive::Sphere, Ball(e.from + glm::vec3(d.x * 2.0f * t, rise, d.z * 2.0f * t), size),
                  e.colour * (0.8f + 0.4f * Scatter(e.seed, 70 + i)), 0.0f);
        }
        break;
      case Kind::Debris:
        for (std::uint32_t i = 0; i < 10; ++i) {
          glm::vec3 d = Direction(e.seed, i);
          d.y = std::abs(d.y) + 0.4f;
          const glm::vec3 v = glm::normalize(d) * (7.0f + 6.0f * Scatter(e.seed, 80 + i));
          glm::vec3 at = e.from + v * age + 0.5f * gravity * age * age;
          at.y = std::max(at.y, e.from.y);  // what lands stays on the ground
          const float size = 0.12f + 0.2f * Scatter(e.seed, 90 + i);
          glm::mat4 m = glm::translate(glm::mat4(1.0f), at);
          m = glm::rotate(m, age * (4.0f + 6.0f * Scatter(e.seed, 100 + i)),
                          glm::normalize(Direction(e.seed, 110 + i)));
          glowing(Primitive::Box, glm::scale(m, glm::vec3(size, size * 0.6f, size * 0.8f)), e.colour, 0.0f);
        }
        break;
    }
  }
}

}  // namespace app
