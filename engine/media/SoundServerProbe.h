#pragma once
// Whether a sound server accepts a connection now: asked of the sound
// library itself, so that it looks where the audio back end would (the
// PULSE_SERVER variable, the user's runtime folder, the system's socket).
// Answers within about a second.
bool SoundServerAnswers();
