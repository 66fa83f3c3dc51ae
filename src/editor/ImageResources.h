#pragma once

#include <juce_graphics/juce_graphics.h>

// Returns the embedded image called `name` (without suffix, e.g. "main") in the density that
// suits the primary display: the double-density variant when its scale is above 1.0, else the
// normal one. Decoded images are shared through juce::ImageCache. Returns a null image for an
// unknown name or when there is no primary display. Message thread only.
juce::Image loadImageResource (const char* name);
