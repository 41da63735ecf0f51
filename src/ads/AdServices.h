// Puts the ad service the settings name into the engine.
#pragma once

namespace snail {

class Engine;

// By the engine's AdSettings: none, or house ads (in a browser whose page brings an ad network of
// its own through the page hook, that network, with the house ads as the fallback).
void InstallAdService(Engine& engine);
// Starts the installed service as the ad pacer would and shows its ad over the screen at once (for
// screenshots and tests: --show-ad, or the page's ?showad=1).
void ShowAdNow(Engine& engine);

}  // namespace snail
