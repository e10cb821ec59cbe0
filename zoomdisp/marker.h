// Markers: small arrow-shaped child windows on the edge of a zoom display, each marking one world
// position (THorzMarker an x, TVertMarker a y), with an optional inverted line across the display
// and a bracket glyph. The user drags one with the left button and drops it on the display.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/hint.h"
#include "ui/window.h"
#include "zoomdisp/colors.h"
#include "zoomdisp/core/marker_geometry.h"
#include "zoomdisp/cursors.h"

namespace zoomdisp {

class TCustomZoomDisplay;
class TMarker;
class DragSession;

// The handler may change the position it is given.
using TMarkerPosEvent = std::function<void(TMarker& sender, double& position)>;

class TMarker : public ui::Window {
 public:
  ~TMarker() override;

  MarkerKind Kind() const { return kind_; }
  TCustomZoomDisplay& Display() const { return display_; }

  double Position() const { return position_; }
  void SetPosition(double value);
  uint8_t Bracket() const { return bracket_; }
  void SetBracket(uint8_t value);
  bool ShowLine() const { return showLine_; }
  void SetShowLine(bool value);
  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  uint8_t Placement() const { return placement_; }
  void SetPlacement(uint8_t value);
  Color GetColor() const { return color_; }
  void SetColor(Color value);
  const BevelColors& Bevel() const { return bevel_; }
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor c) { cursor_ = c; }
  TCursor DragCursor() const { return dragCursor_; }
  void SetDragCursor(TCursor c) { dragCursor_ = c; }
  bool DragLocked() const { return dragLocked_; }
  // The text the marker shows while the mouse rests on it, when ShowHint is set (it is at creation).
  const std::wstring& Hint() const { return hint_; }
  void SetHint(const std::wstring& text);
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool value);
  bool Dragging() const { return drag_ != nullptr; }

  // Bounds in the display's client coordinates.
  const PixelRect& BoundsRect() const { return bounds_; }
  int Left() const { return bounds_.Left; }
  int Top() const { return bounds_.Top; }
  int Width() const { return bounds_.Right - bounds_.Left; }
  int Height() const { return bounds_.Bottom - bounds_.Top; }

  // Inverts the line at the marker's place (in the picture, or by the display's next paint).
  void InvertLine();
  // Moves the marker to its position, hiding it while the position is outside the window.
  void Reposition();
  void UpdateMarker();
  // Copies colour, cursors, hint, bracket, drag lock, position (through its setter), ShowHint and
  // the handler.
  void AssignTo(TMarker& dest) const;

  TMarkerPosEvent OnPositionChange;

 protected:
  TMarker(TCustomZoomDisplay& display, MarkerKind kind);
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  friend class DragSession;
  void Paint(HDC dc) const;
  void SetBounds(const PixelRect& r);
  void MouseLeft();
  void EndDrag();
  void UpdateTooltip();

  TCustomZoomDisplay& display_;
  MarkerKind kind_;
  double position_ = 0;
  uint8_t bracket_ = uint8_t(MarkerBracket::mbNone);
  bool showLine_ = true;
  bool autoShow_ = true;
  bool dragLocked_ = false;
  bool holdLine_ = false;  // while UpdateMarker repositions
  bool visible_ = false;  // until the constructor's Reposition
  uint8_t placement_ = 0;
  Color color_ = clBtnFace;
  BevelColors bevel_;
  TCursor cursor_ = crOpenHand;
  TCursor dragCursor_ = crGrip;
  PixelRect bounds_;
  std::unique_ptr<DragSession> drag_;
  std::wstring hint_;
  bool showHint_ = true;
  std::optional<ui::Hint> tooltip_;
};

class THorzMarker final : public TMarker {
  friend class TCustomZoomDisplay;
  explicit THorzMarker(TCustomZoomDisplay& display) : TMarker(display, MarkerKind::Horz) {}
};

class TVertMarker final : public TMarker {
  friend class TCustomZoomDisplay;
  explicit TVertMarker(TCustomZoomDisplay& display) : TMarker(display, MarkerKind::Vert) {}
};

}  // namespace zoomdisp
