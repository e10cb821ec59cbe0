// TZoomDisplay: a child window that shows a window of an integer world stretched over its client
// area, with an optional off-screen picture, the plot family, an x selection, rubber-band zoom,
// its own scroll bars and draggable markers. The coordinate model lives in the portable core; this
// class binds it to the window, GDI and the mouse.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/window.h"
#include "zoomdisp/core/display_model.h"
#include "zoomdisp/core/pen.h"
#include "zoomdisp/core/plot.h"
#include "zoomdisp/core/zoom_rect.h"
#include "zoomdisp/colors.h"
#include "zoomdisp/cursors.h"
#include "zoomdisp/display_buffer.h"
#include "zoomdisp/display_pen.h"
#include "zoomdisp/display_scroll_bar.h"

namespace zoomdisp {

class TCustomZoomDisplay;
class TMarker;
class THorzMarker;
class TVertMarker;

// Raised by DisplayError with "<class name> <component name>: <message>".
struct EZoomDisplayError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class TDrawSelectionMode { smNop, smInvert, smPatInvert };
enum class TZoomStartMode { zmAutomatic, zmManual };
enum class TMouseButton { mbLeft, mbRight, mbMiddle };
enum class TDragState { dsDragEnter, dsDragLeave, dsDragMove };

using TNotifyEvent = std::function<void(TCustomZoomDisplay& sender)>;
using TPosEvent = std::function<void(TCustomZoomDisplay& sender, float x, float y)>;
// Shift is the key state of the mouse message (MK_SHIFT, MK_CONTROL, buttons).
using TMouseEvent =
    std::function<void(TCustomZoomDisplay& sender, TMouseButton button, UINT shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TCustomZoomDisplay& sender, UINT shift, int x, int y)>;
// A double click of the left button, at its point in client coordinates.
using TDblClickEvent = std::function<void(TCustomZoomDisplay& sender, UINT shift, int x, int y)>;
using TDragOverEvent = std::function<void(TCustomZoomDisplay& sender, TMarker& source, int x, int y,
                                          TDragState state, bool& accept)>;

inline constexpr Color kDefaultSelectionColor = 8421504;  // grey 128

class TCustomZoomDisplay : public ui::Window, private DisplayHooks {
 public:
  TCustomZoomDisplay(HWND parent, const std::string& name, ui::Bounds bounds = {0, 0, 128, 128});
  ~TCustomZoomDisplay() override;

  virtual const char* ClassName() const { return "TCustomZoomDisplay"; }
  const std::string& Name() const { return name_; }
  // Raises EZoomDisplayError.
  [[noreturn]] void DisplayError(const std::string& message) const;

  // The coordinate model itself, for code that sets the display up through it.
  DisplayModel& Model() { return model_; }
  // World and window (setters raise EWindowSize).
  WorldRect GetWorldRect() const { return model_.World(); }
  WorldRect GetWindowRect() const { return model_.Window(); }
  void SetWorldRect(const WorldRect& r) { model_.SetWorldRect(r); }
  void SetWindowRect(const WorldRect& r) { model_.SetWindowRect(r); }
  int32_t WindowLeft() const { return model_.Window().Left; }
  int32_t WindowTop() const { return model_.Window().Top; }
  int64_t WindowWidth() const { return model_.WindowWidth(); }
  int64_t WindowHeight() const { return model_.WindowHeight(); }
  void SetWindowLeft(int32_t v) { model_.SetWindowLeft(v); }
  void SetWindowTop(int32_t v) { model_.SetWindowTop(v); }
  void SetWindowWidth(int32_t v) { model_.SetWindowWidth(v); }
  void SetWindowHeight(int32_t v) { model_.SetWindowHeight(v); }
  int32_t WorldLeft() const { return model_.World().Left; }
  int32_t WorldTop() const { return model_.World().Top; }
  int64_t WorldWidth() const { return model_.WorldWidth(); }
  int64_t WorldHeight() const { return model_.WorldHeight(); }
  void SetWorldLeft(int32_t v) { model_.SetWorldLeft(v); }
  void SetWorldTop(int32_t v) { model_.SetWorldTop(v); }
  void SetWorldWidth(int32_t v) { model_.SetWorldWidth(v); }
  void SetWorldHeight(int32_t v) { model_.SetWorldHeight(v); }
  int32_t MinWindowWidth() const { return model_.MinWindowWidth(); }
  int32_t MinWindowHeight() const { return model_.MinWindowHeight(); }
  int32_t MaxWindowWidth() const { return model_.MaxWindowWidth(); }
  int32_t MaxWindowHeight() const { return model_.MaxWindowHeight(); }
  void SetMinWindowWidth(int32_t v) { model_.SetMinWindowWidth(v); }
  void SetMinWindowHeight(int32_t v) { model_.SetMinWindowHeight(v); }
  void SetMaxWindowWidth(int32_t v) { model_.SetMaxWindowWidth(v); }
  void SetMaxWindowHeight(int32_t v) { model_.SetMaxWindowHeight(v); }
  void SetWindowLimits(int32_t minW, int32_t minH, int32_t maxH, int32_t maxW) {
    model_.SetWindowLimits(minW, minH, maxH, maxW);
  }
  bool ClampRect(WorldRect& r) const { return model_.ClampRect(r); }

  void ScrollTo(int64_t x, int64_t y) { model_.ScrollTo(x, y); }
  void ScrollBy(int64_t dx, int64_t dy) { model_.ScrollBy(dx, dy); }
  void Redraw() { model_.Redraw(); }
  bool ApplyLayout() { return model_.ApplyLayout(); }
  // The platform's focus, then a redraw.
  void SetFocus();

  DisplayScrollBar HorzScrollBar() { return {model_, ScrollBarKind::Horizontal}; }
  DisplayScrollBar VertScrollBar() { return {model_, ScrollBarKind::Vertical}; }
  bool AutoScrollHorz() const { return model_.AutoScrollHorz(); }
  bool AutoScrollVert() const { return model_.AutoScrollVert(); }
  void SetAutoScrollHorz(bool v) { model_.SetAutoScrollHorz(v); }
  void SetAutoScrollVert(bool v) { model_.SetAutoScrollVert(v); }
  // One tick of a marker drag: scrolls toward the mouse cursor when it is outside the client.
  void AutoScrollStep();

  // Mappings between world and client coordinates.
  ClientMapping Mapping() const { return model_.Mapping(); }
  double WorldToClientX(double x) const { return Mapping().WorldToClientX(x); }
  double WorldToClientY(double y) const { return Mapping().WorldToClientY(y); }
  double ClientToWorldX(int32_t x) const { return Mapping().ClientToWorldX(x); }
  double ClientToWorldY(int32_t y) const { return Mapping().ClientToWorldY(y); }
  ClientPoint ClientToWorld(int32_t x, int32_t y) const { return Mapping().ClientToWorld(x, y); }

  int32_t SelectionStart() const { return model_.SelectionStart(); }
  int32_t SelectionEnd() const { return model_.SelectionEnd(); }
  void SetSelection(int32_t a, int32_t b) { model_.SetSelection(a, b); }
  void SetSelectionStart(int32_t x) { model_.SetSelectionStart(x); }
  void SetSelectionEnd(int32_t x) { model_.SetSelectionEnd(x); }

  // Rendering.
  bool Buffered() const { return buffer_ != nullptr; }
  void SetBuffered(bool v);
  bool MonochromeBitmap() const { return monochrome_; }
  void SetMonochromeBitmap(bool v);
  Color GetColor() const { return color_; }
  void SetColor(Color c);
  TPen& Pen() { return pen_; }
  void SetPen(const TPen& pen) { pen_.Assign(pen); }
  TDrawSelectionMode DrawSelectionMode() const { return selectionMode_; }
  void SetDrawSelectionMode(TDrawSelectionMode mode);
  Color SelectionColor() const { return selectionColor_; }
  void SetSelectionColor(Color c);
  // The picture's DC while buffered, else nullptr (the tests and the application read it back).
  HDC BufferDc() const { return buffer_ ? buffer_->Dc() : nullptr; }
  // The canvas all drawing goes to: the picture while buffered, else the window's own.
  GdiCanvas& DrawingCanvas();

  // The world-coordinate pen, clipped to the client area.
  void MoveTo(double x, double y);
  void LineTo(double x, double y);
  // One channel of an interleaved sample array across the window; raises EZoomDisplayError when
  // the array holds fewer frames than the window is wide.
  void PlotUInt8Array(std::span<const uint8_t> samples, int32_t count, int32_t start, int32_t stride,
                      int32_t offset);
  void PlotInt16Array(std::span<const int16_t> samples, int32_t count, int32_t start, int32_t stride,
                      int32_t offset);
  void PlotInt24Array(std::span<const Int24> samples, int32_t count, int32_t start, int32_t stride,
                      int32_t offset);

  // Rubber-band zoom.
  TZoomMode ZoomMode() const { return zoomMode_; }
  void SetZoomMode(TZoomMode m) { zoomMode_ = m; }
  TZoomStartMode ZoomStartMode() const { return zoomStartMode_; }
  void SetZoomStartMode(TZoomStartMode m) { zoomStartMode_ = m; }
  bool Zooming() const { return zoomDrag_; }
  void StartZoom(int x, int y);
  const ZoomCorners& Corners() const { return corners_; }

  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor c) { cursor_ = c; }
  bool MouseInside() const { return model_.MouseInside(); }

  // Markers, owned by the display, in creation order.
  THorzMarker& AddHorzMarker();
  TVertMarker& AddVertMarker();
  const std::vector<std::unique_ptr<TMarker>>& Markers() const { return markers_; }
  bool IsOwnMarker(HWND hwnd) const;
  // The display or one of its markers: where the mouse still counts as over the display.
  bool Covers(HWND hwnd) const { return hwnd && (hwnd == Handle() || IsOwnMarker(hwnd)); }
  void RepositionMarkers() override;

  // The drag side of markers.
  void DragOver(TMarker& source, int x, int y, TDragState state, bool& accept);
  void DragDrop(TMarker& source, int x, int y);
  // The mouse left the display (or a marker of it, for somewhere else).
  void DoMouseLeave() { model_.DoMouseLeave(); }

  int Width() const;
  int Height() const;
  int ClientWidth() const { return model_.MaxX() + 1; }
  int ClientHeight() const { return model_.MaxY() + 1; }
  void SetBounds(ui::Bounds b);

  TNotifyEvent OnPaint;
  TNotifyEvent OnSelectionChange;
  TNotifyEvent OnWindowChange;
  TNotifyEvent OnZoomMin;
  TNotifyEvent OnZoomMax;
  TNotifyEvent OnMouseLeave;
  TPosEvent OnWorldPosChange;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  // After the second press's OnMouseDown.
  TDblClickEvent OnDblClick;
  TDragOverEvent OnDragOver;

 protected:
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  // DisplayHooks.
  void InvalidateAll() override;
  void UpdateScrollBars() override;
  void RewriteScrollBarMask(ScrollBarKind kind) override;
  void RedrawSelectionStrip(const PixelRect& strip) override;
  void WindowChange() override { Fire(OnWindowChange); }
  void ZoomMax() override { Fire(OnZoomMax); }
  void ZoomMin() override { Fire(OnZoomMin); }
  void SelectionChange() override { Fire(OnSelectionChange); }
  void WorldPosChange(float x, float y) override;
  void MouseLeave() override { Fire(OnMouseLeave); }
  void Fire(const TNotifyEvent& e) {
    if (e) e(*this);
  }

  void Paint();
  PixelRect ClientRect() const { return {0, 0, ClientWidth(), ClientHeight()}; }
  void DrawSelection(TDrawSelectionMode mode);
  // Draws the selection in `mode` and shows the change.
  void ToggleSelection(TDrawSelectionMode mode);
  void DrawMarkerLines();
  void PenChanged();
  void SetMonochromeColors();
  template <typename Plot>
  void PlotWith(Plot plot);

  void Resized(int width, int height);
  void WriteScrollBar(ScrollBarKind kind);
  void Scrolled(ScrollBarKind kind, WPARAM wp);

  void MouseDown(TMouseButton button, UINT shift, int x, int y);
  void MouseMove(UINT shift, int x, int y);
  void MouseUp(TMouseButton button, UINT shift, int x, int y);
  void TrackZoom(int x, int y);
  void EndZoom();
  void CancelZoom();
  void DrawZoomRect();
  void DrawDragLine(bool horzSource, ClientPoint p);
  void MouseLeft();

  template <typename M>
  M& AddMarker();

  std::string name_;
  TPen pen_{[this] { PenChanged(); }};
  DisplayModel model_{*this};
  WorldPen worldPen_;
  std::optional<GdiCanvas> windowCanvas_;  // over the window's own DC, from WM_CREATE to WM_DESTROY
  std::unique_ptr<DisplayBuffer> buffer_;
  Color color_ = clWindow;
  Color selectionColor_ = kDefaultSelectionColor;
  TDrawSelectionMode selectionMode_ = TDrawSelectionMode::smNop;
  bool monochrome_ = false;
  bool colorTableDirty_ = false;
  TZoomMode zoomMode_ = TZoomMode::zmZoomOff;
  TZoomStartMode zoomStartMode_ = TZoomStartMode::zmAutomatic;
  bool zoomDrag_ = false;
  ZoomCorners corners_;
  ClientPoint dragLine_;
  TCursor cursor_ = crZoomCross;
  std::vector<std::unique_ptr<TMarker>> markers_;
};

// The display as the forms use it; it adds nothing but its class name.
class TZoomDisplay : public TCustomZoomDisplay {
 public:
  using TCustomZoomDisplay::TCustomZoomDisplay;
  const char* ClassName() const override { return "TZoomDisplay"; }
};

}  // namespace zoomdisp
