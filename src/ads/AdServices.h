// Puts the ad service the settings name into the engine.
#pragma once

namespace snail {

class Engine;

// By the engine's AdSettings: none, or house ads (in a browser whose page brings an ad network of
// its own through the page hook, that network, with the house ads as the fallback).
void InstallAdService(Engine& engine);

}  // namespace snail
