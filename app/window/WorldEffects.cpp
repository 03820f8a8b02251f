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
  // Flash, Smoke, Dust, Sparks, Splash, Puff, Fireball, BlastSmoke, Debris
  constexpr float kSeconds[] = {0.06f, 0.9f, 1.1f, 0.3f, 0.8f, 0.5f, 1.0f, 3.5f, 1.6f};
  return kSeconds[kind];
}

}  // namespace

glm::mat4 StreakBetween(const glm::vec3& a, const glm::vec3& b, float thickness) { return Streak(a, b, thickness); }

void WorldEffects::Start(Kind kind, glm::vec3 from, glm::vec3 to, glm::vec3 colour, double now) {
  effects_.push_back({kind, from, to, colour, now, nextSeed_++});
}

void WorldEffects::Fired(const glm::vec3& muzzle, double now) {
  Start(Kind::Flash, muzzle, muzzle, glm::vec3(1.0f, 0.85f, 0.4f), now);
  Start(Kind::Smoke, muzzle, muzzle, glm::vec3(0.62f), now);
}

void WorldEffects::Landed(const ShotSeen& landing, const MaterialTable& materials, double now) {
  if (!landing.landed || landing.path.empty()) return;
  // The surface is taken to face back along the round's last stretch of flight.
  const glm::vec3 point = landing.path.back();
  glm::vec3 normal(0, 1, 0);
  if (landing.path.size() >= 2) {
    const glm::vec3 last = point - landing.path[landing.path.size() - 2];
    if (glm::length(last) > 1e-4f) normal = -glm::normalize(last);
  }
  // What the round meets decides what flies up, a little off the surface towards the shooter.
  const glm::vec3 at = point + normal * 0.05f;
  if (landing.flesh) {
    Start(Kind::Puff, at, at + normal, glm::vec3(0.45f, 0.08f, 0.06f), now);
    return;
  }
  const Material& surface = materials.Find(landing.material);
  const auto pattern = static_cast<Pattern>(surface.pattern);
  if (pattern == Pattern::Metal)
    Start(Kind::Sparks, at, at + normal, glm::vec3(1.0f, 0.8f, 0.35f), now);
  else if (pattern == Pattern::Water)
    Start(Kind::Splash, at, at + glm::vec3(0, 1, 0), glm::vec3(0.85f, 0.92f, 0.95f), now);
  else
    Start(Kind::Dust, at, at + normal, glm::mix(surface.colour, glm::vec3(0.8f, 0.75f, 0.65f), 0.45f), now);
}

void WorldEffects::AddTracers(std::vector<DrawInstance>& out, const std::vector<fps::RoundsInFlight::Round>& rounds,
                              const glm::vec3& eye) {
  for (const auto& round : rounds) {
    const float travelled = glm::distance(round.position, round.launch.origin);
    const float speed = glm::length(round.velocity);
    if (travelled < kLongShot || speed < 1.0f) continue;
    // A streak behind the round of what it flies in a few hundredths of a second.
    const glm::vec3 back = round.velocity / speed * std::min(travelled - kLongShot * 0.5f, speed * 0.025f);
    const float thickness = 0.012f + 0.0006f * glm::distance(round.position, eye);
    out.push_back({Primitive::Box, Streak(round.position - back, round.position, thickness),
                   glm::vec3(1.0f, 0.92f, 0.6f), 1.0f, 0, 0});
  }
}

void WorldEffects::Exploded(const glm::vec3& at, double now) {
  Start(Kind::Fireball, at, at, glm::vec3(1.0f, 0.85f, 0.3f), now);
  Start(Kind::BlastSmoke, at, at, glm::vec3(0.3f), now);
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
        // A white-hot core in a cluster of lobes, yellow inside and a deep orange outside,
        // swelling, rising and cooling to a dull red. The outer lobes take a little of the
        // day's light, so the ball has a lit side and a shaded one rather than one flat colour.
        const float radius = 0.6f + 3.0f * std::sqrt(t);
        const glm::vec3 centre = e.from + glm::vec3(0, radius * 0.5f + 1.2f * t, 0);
        const glm::vec3 hot(1.0f, 0.96f, 0.75f), yellow(1.0f, 0.78f, 0.28f), orange(0.95f, 0.42f, 0.08f),
            cold(0.28f, 0.07f, 0.03f);
        if (t < 0.5f) glowing(Primitive::Sphere, Ball(centre, radius * 0.9f * (1.0f - 1.6f * t)), hot, 1.0f);
        for (std::uint32_t i = 0; i < 14; ++i) {
          glm::vec3 d = Direction(e.seed, i);
          d.y = 0.15f + 0.85f * std::abs(d.y);
          const float out = 0.35f + 0.55f * Scatter(e.seed, 140 + i);  // 0: the core, 1: the rim
          const float lobe = radius * (0.55f + 0.4f * Scatter(e.seed, 120 + i)) * (1.25f - 0.5f * out);
          const glm::vec3 fire = glm::mix(yellow, orange, std::clamp(out * 1.3f + t * 0.6f, 0.0f, 1.0f));
          glowing(Primitive::Sphere, Ball(centre + d * radius * out, lobe * (1.0f - 0.35f * t)),
                  glm::mix(fire, cold, t * t), (0.95f - 0.45f * out) * (1.0f - 0.7f * t));
        }
        break;
      }
      case Kind::BlastSmoke:
        // Black smoke rolls up round the fire almost at once, then climbs as a column and
        // thins out.
        if (age < 0.12f) break;
        for (std::uint32_t i = 0; i < 9; ++i) {
          const glm::vec3 d = Direction(e.seed, i);
          const float rise = (1.5f + 2.5f * Scatter(e.seed, 50 + i)) * std::sqrt(t) * 3.2f + 1.0f;
          const float size = (1.8f + 2.2f * Scatter(e.seed, 60 + i)) * std::min(1.0f, t * 4.0f) * (1.0f - t * t);
          glowing(Primitive::Sphere,
                  Ball(e.from + glm::vec3(d.x * (1.2f + 2.5f * t), rise, d.z * (1.2f + 2.5f * t)), size),
                  e.colour * (0.6f + 0.5f * Scatter(e.seed, 70 + i)), 0.0f);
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
          // Every other piece is a burning ember for its first moments.
          const float ember = i % 2 == 0 ? std::max(0.0f, 1.0f - age / 0.7f) : 0.0f;
          glowing(Primitive::Box, glm::scale(m, glm::vec3(size, size * 0.6f, size * 0.8f)),
                  glm::mix(e.colour, glm::vec3(1.0f, 0.6f, 0.15f), ember), ember);
        }
        break;
    }
  }
}

}  // namespace app
