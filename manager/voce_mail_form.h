// The voice-mail manager window: the messages of the mailbox directory in a list, the buttons that
// delete them, the volume slider and the waveform display, on a borderless window that the user
// drags by its background. Its behaviour lives in a file per concern: message_list.cpp (creation
// and listing), deleting.cpp, window_shell.cpp (activation, volume, dragging, exit), selecting.cpp,
// read_wav.cpp (a message file into the sample buffer and the display), waveform_view.cpp,
// playback.cpp (play, stop, progress, playing from a point of the waveform), playing_in_order.cpp,
// row_menu.cpp (a row's menu), row_details.cpp (a row's hint), column_widths.cpp, keys.cpp (the
// keys that stand for the buttons), listening_options.cpp (speed, levelling, skipping and the
// waveform's menu), listening_keys.cpp, live_update.cpp (the list following the mailbox while the
// window is open), recording.cpp (messages still being written) and sorting.cpp (the rows' order).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/sample_buffer.h"
#include "audio/wav_reader.h"
#include "manager/core/play_sequence.h"
#include "manager/core/message_rows.h"
#include "manager/mailbox_watch.h"
#include "manager/recording_probe.h"
#include "manager/wav_file.h"
#include "ui/file_list_box.h"
#include "ui/form.h"
#include "ui/image.h"
#include "ui/image_list.h"
#include "ui/label.h"
#include "ui/list_view.h"
#include "ui/media_player.h"
#include "ui/mouse.h"
#include "ui/panel.h"
#include "ui/recycle_bin.h"
#include "ui/slider.h"
#include "ui/speed_button.h"
#include "ui/timer.h"
#include "zoomdisp/zoom_display.h"

namespace manager {

// A file the file list found, as the rows hold it (message_list.cpp).
MessageFile MessageFileOf(ui::FileEntry entry);
// The file system's rules for names, as the rows take them.
FileNameRules Win32FileNames();

class TVoce_mail : public ui::Form, private audio::WavSink, private RowsShown {
 public:
  // Posted by the mailbox's watch when names of changed files wait.
  static constexpr UINT kMailboxChanged = WM_APP + 1;
  // Posted by the asking of the listed files when some were found being written, and when done.
  static constexpr UINT kRecordingsFound = WM_APP + 2;

  TVoce_mail();

  // The recording view's reading of one message file; raises what the reader raises.
  void Read_wav(const std::wstring& FileName);

 protected:
  void FormCreate() override;
  void FormActivate() override;
  void FormClose() override;
  void FormDestroy() override;
  void FormKeyDown(WORD& key, bool repeated) override;
  void FormKeyUp(WORD key) override;
  void FormKeyPress(wchar_t key) override;
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  // The message list (message_list.cpp).
  void load_tabl(const std::wstring& directory);
  // The mailbox directory the settings store holds, as it was given and made whole.
  static std::wstring HeldMailbox();
  static std::wstring SettingsMailbox();
  // What a row shows of a file: its date, time and name (the list numbers the rows), and its icon.
  static std::vector<std::wstring> RowTexts(const MessageFile& file);
  static int RowIcon(const MessageFile& file);
  // What the list view shows of the rows, told by the rows.
  void RowsListed() override;
  void RowInserted(int row) override;
  void RowRemoved(int row) override;
  void RowChanged(int row, bool renamed) override;
  void RowsReordered(const std::vector<int>& order) override;
  // Whether the list has the row; the file behind it, by its own name (empty for a row it lacks).
  bool HasRow(int row) const { return Rows.Has(row); }
  std::wstring RowFile(int row) const;
  // The row whose file this is; -1 for none.
  int RowOfFile(const std::wstring& file) const;
  // The same, or the row of its file marked as listened since (row_menu.cpp).
  int RowOfMessage(const std::wstring& file) const;
  // Widens the date and time columns to show their texts whole (column_widths.cpp).
  void FitDateAndTimeColumns();

  // Following the mailbox (live_update.cpp).
  void MailboxChanged();
  // Follows the waiting notices for a slice of time; the rest after the window's other messages.
  void FollowWaiting();
  void ListAgain();
  // Follows each renamed file's row to its new name, then each named file once, keeping the view.
  void FollowFiles(const std::vector<std::wstring>& names, const std::vector<MailboxWatch::Renaming>& renamed = {});
  // Another program renamed a listed file: its row follows it, as the user sees it. True when the
  // row moved or another went.
  bool FollowRename(const MailboxWatch::Renaming& renaming);
  // A file the notices named, as it is now: its row comes, goes or changes. True when rows came
  // or went.
  bool FollowFile(const std::wstring& name);
  std::optional<MessageFile> FileNow(const std::wstring& name);
  void InsertRow(MessageFile file) { Rows.Insert(std::move(file)); }
  void RemoveRow(int row) { Rows.Remove(row); }
  // What the user sees of the list by file, kept across rows that come, go, move or are renamed.
  using ListState = MessageRows::View;
  ListState KeepView() const;
  void RestoreView(const ListState& view);

  // Messages being recorded (recording.cpp).
  bool RecordingRow(int row) const { return HasRow(row) && Rows.File(row).Recording; }
  // The same for acting on the row: while the listing's asking has not answered every row, the
  // row's file is asked first.
  bool AskRecording(int row);
  // Whether the current message is one being recorded (told to the user when true).
  bool RefusedWhileRecording();
  // At listing: starts asking every listed file, off the window's thread.
  void FindRecordings();
  // The answers come: each file found being written shows as such.
  void RecordingsFound();
  void ShowRecording(const std::wstring& file);
  // Timer3 runs while a row is being recorded.
  void WatchRecordings();
  void Timer3Timer();

  // The rows' order (sorting.cpp).
  void ListView1ColumnClick(int column);
  void ShowSortMarks();

  // Deleting (deleting.cpp).
  void SpeedButton1Click();
  void SpeedButton2Click();
  void DeleteRow(int row);
  void DeleteSelected();
  // Into the Recycle Bin, or, where it cannot hold them, for good once the user says so; the files
  // that stayed, for one box after the list is read again.
  std::vector<ui::FileKept> RemoveMessages(const std::vector<std::wstring>& files);
  void TellKept(const std::vector<ui::FileKept>& kept);
  void BeginDeleting();
  void StopProgress();
  void ReleasePlayedFile();
  void Relist();

  // Selecting (selecting.cpp).
  void ListView1Click();
  void Select();
  void MarkListened(int row);
  void ShowListened(int row);
  // Renames the row's file in the mailbox, never over another file; the row and the current
  // message follow the new name. False when nothing was renamed (GetLastError tells why).
  bool RenameRowFile(int row, const std::wstring& name);
  // Read_wav of the current message in the mailbox directory; false when it cannot be read.
  bool ReadCurrentMessage();

  // Reading (read_wav.cpp): the reader's sink.
  audio::SampleBuffer& Samples() override { return SampleBuffer; }
  void DataChunkRead(const audio::WavFormat& format, int32_t frames) override;

  // The waveform view (waveform_view.cpp).
  void SetUpWaveformView();
  void ZoomDisplay1Paint();
  void PlotChannel(int32_t Channel);
  void MarkerPositionChange(zoomdisp::TMarker& Sender, double& Position);
  void ZoomDisplay1SelectionChange();
  void ZoomDisplay1DragOver(zoomdisp::TMarker& Source, bool& Accept);

  // Playback (playback.cpp, playing_in_order.cpp).
  void SpeedButton5Click();
  void SpeedButton6Click();
  void Timer1Timer();
  void EndFailedPlaying();
  void TellDeviceFailed();
  void SpeedButton3Click();
  void Timer2Timer();
  // Starts the row playing in order found due; false when it could not be played.
  bool StartInOrder(int row);
  // Ends playing in order; Play comes back.
  void StopInOrder();
  class InOrderRows;
  // The player opens the current message; false when it cannot.
  bool OpenCurrentMessage();
  // Plays the open file (by Play's rule, or from a frame) with the progress; without one the player
  // closes, the progress stops and the user is told. False then.
  bool StartPlayer(std::optional<uint64_t> fromFrame);
  // The same, telling nobody: whether the sound started, or what kept it from starting.
  enum class PlayStart { Started, NoFile, DeviceFailed };
  PlayStart SoundStarted(std::optional<uint64_t> fromFrame);
  // Whether the player is sounding a message.
  bool SomethingSounds() const;
  // Where the player stood in a file it let go of, to take it up there again.
  struct PlayerPlace {
    uint64_t Frame = 0;
    bool Playing = false;
  };
  // Closes the player if it has the file open (none if not), and opens it again by its path.
  std::optional<PlayerPlace> LetGoOf(const std::wstring& path);
  void TakeUp(const PlayerPlace& place, const std::wstring& path);
  void ZoomDisplay1DblClick(int x);

  // How messages are heard (listening_options.cpp): speed, levelling and skipping, kept in the
  // settings key, and the waveform's menu of them.
  void LoadListeningOptions();
  void SetPlaySpeed(int percent);
  void SetLevelling(bool on);
  void SetSkipping(bool on);
  // At a point of the display's client area.
  void ZoomDisplay1ContextMenu(int x, int y);

  // The listening keys (listening_keys.cpp): Ctrl with an arrow changes the speed or skips. True
  // when the key was one; the release of its arrow is its too.
  bool ListeningKeyDown(WORD key);
  bool ListeningKeyUp(WORD key);
  void SkipBy(int seconds);

  // A row's menu (row_menu.cpp).
  void ListView1ContextMenu(int row, POINT screen);
  void PlayRow(int row);
  void MarkRowNew(int row);
  void MarkRowListened(int row);
  bool RenameFromMenu(int row, const std::wstring& name);
  void SaveRowCopy(int row);

  // The keys for the buttons (keys.cpp).
  void StopOrExit();
  bool SomethingPlays() const;
  void CheckAllRows();

  // The player's opening of a message, by a path that follows the file when another program renames
  // it while it plays (live_update.cpp).
  std::unique_ptr<audio::FrameSource> OpenPlayed(const std::wstring& name);

  // A row's hint (row_details.cpp): its file's whole shown name and what its header says.
  std::wstring RowHint(int row) const;

  // The window shell (window_shell.cpp).
  void Slider1Change();
  void Panel1MouseDown(HWND sender, ui::MouseButton button, int x, int y);
  void Panel1MouseMove(HWND sender, int x, int y);
  void Panel1MouseUp(HWND sender, ui::MouseButton button, int x, int y);
  void SpeedButton4Click();
  POINT OnPanel1(HWND sender, int x, int y) const;

  // First, so that the mailbox is watched and then read, on threads of their own, while the
  // controls below are made; FormCreate takes the reading. Watched before it is read, so that no
  // file written meanwhile is missed.
  std::unique_ptr<MailboxWatch> Watch;
  ui::FileListBox FileListBox1;

  // In the order of the form's layout: among the images and labels a later one lies over an
  // earlier one, and the windowed controls follow in their tab order.
  ui::ImageList ImageList1;
  ui::Panel Panel1;
  ui::Image Image2;
  ui::Image Image3;
  ui::Label Label1;
  ui::Label Label4;
  ui::Label Label5;
  ui::SpeedButton SpeedButton1;
  ui::SpeedButton SpeedButton2;
  ui::SpeedButton SpeedButton3;
  ui::SpeedButton SpeedButton5;
  ui::SpeedButton SpeedButton6;
  ui::SpeedButton SpeedButton4;
  ui::Label Label2;
  ui::Label Label3;
  ui::Image Image4;
  ui::MediaPlayer MediaPlayer2{[this](const std::wstring& name) { return OpenPlayed(name); }};
  ui::ListView ListView1;
  ui::Panel Panel3;
  zoomdisp::TZoomDisplay ZoomDisplay1;
  ui::Slider Slider1;

  // The rows of ListView1 and the file of each by its real name (a row shows it with one mark
  // removed), as listed and as renamed or changed since, in the rows' order (from the settings key
  // when the window is created).
  MessageRows Rows{Win32FileNames(), *this};
  // The mailbox's notices not followed yet: a flood of them is followed a slice at a time, so that
  // the window goes on answering meanwhile. A listing shows what they tell.
  MailboxWatch::Changes Waiting;
  // Asks the listed files whether they are being recorded; gone once every answer is taken.
  std::unique_ptr<RecordingProbe> Recordings;
  // The path of the file the player opened last, which follows it when renamed in the mailbox.
  std::shared_ptr<PlayedPath> Played;
  // Playing in order, which Timer2 steps.
  PlaySequence InOrder;
  // While a delete or a listing runs: the messages they let the window take meanwhile (a click, a
  // tick) must not act on the list they are rebuilding.
  bool Rebuilding = false;
  // The arrows whose press was a listening key's (a bit each): their release is theirs too, also
  // when Ctrl has been let go first, so that it does not select.
  unsigned ListeningArrowsDown = 0;

  // The recording view: the last message read and its markers (owned by the display).
  audio::SampleBuffer SampleBuffer;
  int32_t BitsPerSample = 16;
  int32_t Channels = 0;
  int32_t SampleRate = 44100;
  zoomdisp::THorzMarker* StartMarker = nullptr;
  zoomdisp::THorzMarker* EndMarker = nullptr;
  bool SavedMonochromeBitmap = false;
  // Last, so that they are gone before anything they tick on.
  ui::Timer Timer1{100};
  ui::Timer Timer2{1000};
  // Looks at the messages being recorded until their writers let go.
  ui::Timer Timer3{250};
};

}  // namespace manager
