#pragma once
// Turns an authored sound description into samples. Stateless: a sample depends only on the
// clip and the time, so a voice can be played from any point and noise repeats exactly.

#include "content/SoundBank.h"

namespace audio {

// The clip's value at `seconds` into it at pitch 1, about -1 to 1; silence outside the clip.
float SampleAt(const content::SoundClip& clip, double seconds);

}  // namespace audio
