// An animation clip on an object: plays a ClipAsset's numbered frames and named sequences, with a
// colour multiplier and offset and a sorting layer and order.
#pragma once

#include <memory>
#include <string_view>

#include "platform/anim/ClipAsset.h"
#include "platform/core/Color.h"
#include "platform/render/Drawable.h"

namespace snail {

// Playback. While playing, the clip moves on by one frame number each time a frame of its asset's
// duration (1 / framesPerSecond) has passed in game time, but never by more than one frame number
// per engine frame and never before the frame it shows has been through a draw pass. So every
// frame number on its way is shown and can be seen by the game: a routine that waits for an exact
// frame always ends. A clip faster than the game (120 frames per second at 60) therefore plays at
// one frame number per engine frame. It moves on at the start of the engine frame (ClipPlayer), so
// Update, routines and LateUpdate all see the same frame number.
//
// Within its current sequence it plays from the start frame to the end frame, then by its wrap mode:
//   Loop    goes back to the sequence's start frame and plays on (the default);
//   Once    stops on the end frame (isPlaying() turns false as it arrives there);
//   PlayOn  plays on past the end frame through the asset's remaining frames and stops on the
//           asset's last frame: for animations that end by leaving their sequence, so the game can
//           see currentFrame() > endFrame() (a barrier's break).
// A frame before the sequence's start plays forward into it. The current frame is always a frame
// number of the asset (1 … frameCount()); requests outside that range are clamped into it.
//
// Colour: drawn colour = picture colour × multiplier + offset. A clip's colour is its own, also in
// copies made by Instantiate, unless it was made to share one with ShareColorWith; then SetColor
// on any of them tints them all, and SetOwnColor gives one of them its own colour again.
//
// Settings (sorting layer, order, colour, sequence, frame) take effect at once; the next drawn
// frame shows them.
class Clip final : public Cloneable<Clip, Drawable> {
 public:
  enum class WrapMode { Loop, Once, PlayOn };
  enum class SequenceStart {
    Now,         // go to the sequence's start frame and play
    OnNextPlay,  // stop where it is; the next Play() starts from the sequence's start frame
  };

  Clip();
  explicit Clip(ClipAssetPtr asset);

  // A clip without an asset acts as one blank frame.
  const ClipAssetPtr& asset() const { return asset_; }
  // Switches to the asset's "Default" sequence at frame 1, stopped.
  void SetAsset(ClipAssetPtr asset);

  // Plays on from the current frame (from the sequence's start after SetSequence(..., OnNextPlay)).
  // At the end frame of a Once sequence there is nothing left to play: GotoAndPlay(startFrame())
  // plays it again.
  void Play();
  // Stops where it is.
  void Pause();
  // Stops and goes back to the current sequence's start frame.
  void Stop();
  void GotoAndStop(FrameNumber frame);
  void GotoAndPlay(FrameNumber frame);
  // Makes the named sequence current (exact name). An unknown name is logged and changes nothing.
  bool SetSequence(std::string_view name, SequenceStart start = SequenceStart::Now);

  WrapMode wrapMode() const { return wrap_; }
  void SetWrapMode(WrapMode mode) { wrap_ = mode; }
  bool isPlaying() const { return playing_; }
  FrameNumber currentFrame() const { return frame_; }
  FrameNumber frameCount() const { return asset_->frameCount(); }
  const ClipSequence& currentSequence() const { return sequence_; }
  FrameNumber startFrame() const { return sequence_.startFrame; }
  FrameNumber endFrame() const { return sequence_.endFrame; }
  // The picture of the current frame, or null for a blank frame.
  const Picture* currentPicture() const { return asset_->picture(frame_); }

  Color colorMultiplier() const { return color_->multiplier; }
  Color colorOffset() const { return color_->offset; }
  // Sets the colour, for every clip that shares it.
  void SetColor(Color multiplier, Color offset = Color::Clear());
  // Gives this clip a colour of its own (no longer shared with other clips) and sets it.
  void SetOwnColor(Color multiplier, Color offset = Color::Clear());
  // From now on this clip shows `other`'s colour, and a colour set on either applies to both.
  void ShareColorWith(const Clip& other) { color_.ShareWith(other.color_); }
  bool SharesColorWith(const Clip& other) const { return color_.get() == other.color_.get(); }

  // Applies the sorting layer, order and colour settings at once. They already apply from the
  // next drawn frame, so this only confirms them; it is here for callers that must say so.
  void Reload() {}

  void Awake() override;

 private:
  friend class ClipPlayer;

  struct ColorSettings {
    Color multiplier = Color::White();
    Color offset = Color::Clear();
  };
  // Shared between clips only by ShareColorWith: a copied clip gets a copy of the colour.
  class ColorLink {
   public:
    ColorLink() : settings_(std::make_shared<ColorSettings>()) {}
    ColorLink(const ColorLink& other) : settings_(std::make_shared<ColorSettings>(*other.settings_)) {}
    ColorLink& operator=(const ColorLink&) = delete;
    ColorSettings* operator->() const { return settings_.get(); }
    ColorSettings* get() const { return settings_.get(); }
    void ShareWith(const ColorLink& other) { settings_ = other.settings_; }
    void Detach() { settings_ = std::make_shared<ColorSettings>(*settings_); }

   private:
    std::shared_ptr<ColorSettings> settings_;
  };

  // Called once per engine frame with the frame's elapsed game time.
  void Advance(float seconds);
  // Called in each draw pass: the current frame has now been drawn.
  void MarkShown() { shown_ = true; }
  void StepFrame();
  void ShowFrame(FrameNumber frame);
  FrameNumber Clamp(FrameNumber frame) const;

  ClipAssetPtr asset_;
  ClipSequence sequence_;
  FrameNumber frame_ = 1;
  WrapMode wrap_ = WrapMode::Loop;
  bool playing_ = false;
  bool startSequenceOnPlay_ = false;
  bool shown_ = false;
  double elapsed_ = 0;  // game time shown on the current frame, seconds
  ColorLink color_;
};

}  // namespace snail
