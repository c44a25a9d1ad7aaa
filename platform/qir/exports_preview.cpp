// The preview window and copying to the clipboard. Without an attached
// preview the preview operations answer 0 (the window procedure: not
// handled); the page count always answers the layout's.
#include "qirexports.h"

#include "clipboard.h"
#include "output.h"
#include "preview.h"

using namespace qir;

namespace {

// Runs an operation on the document's preview; 0 when there is none.
template <class F> int OnPreview(Call& call, QIRDOC handle, F work) {
  Document* document = FindDocument(handle);
  // A preview state can exist without a window, because PSSetPreviewColors makes one before
  // anything is attached. Both are tested here, so work may use them without checking again.
  if (!document || !document->preview || !document->preview->window) return call.Result(0);
  return call.Result(Try(0, [&] { return work(*document, *document->preview); }));
}

// For exports whose only argument is the handle. The lock taken here is held until work has
// returned; OnPreview takes none itself, so its other callers lock first as well.
template <class F> int Simple(const char* name, QIRDOC handle, F work) {
  Engine::Lock lock;
  Call call(name);
  call << handle;
  return OnPreview(call, handle, work);
}

int GetScrollInfoOf(const char* name, QIRDOC handle, SCROLLINFO* info, bool horizontal) {
  Engine::Lock lock;
  Call call(name);
  call << handle << Shown{info, "info"};
  // Refused before OnPreview because the lambda below dereferences info.
  if (!info) return call.Result(0);
  return OnPreview(call, handle, [&](Document&, PreviewState& p) {
    ScrollInfo(p, horizontal, *info);
    return 1;
  });
}

int ScrollBy(const char* name, QIRDOC handle, int code, int position, bool horizontal) {
  Engine::Lock lock;
  Call call(name);
  call << handle << code << position;
  return OnPreview(call, handle, [&](Document&, PreviewState& p) {
    Scroll(p, horizontal, code, position);
    return 1;
  });
}

}  // namespace

extern "C" {

int QIRAPI PSAttachPreviewWindow(QIRDOC handle, HWND window, int a, int b, int c) {
  Engine::Lock lock;
  Call call("PSAttachPreviewWindow");
  call << handle << Shown{window, "window"} << a << b << c;
  Document* document = FindDocument(handle);
  // The value must name a window that exists now, not just be non-null. a, b and c are only
  // traced.
  if (!document || !window || !IsWindow(window)) return call.Result(0);
  return call.Result(Try(0, [&] {
    AttachPreview(*document, window);
    // This has to follow AttachPreview: the errors are read from the layout held in the document's
    // preview state, which may not exist before.
    ReportLayoutErrors(*document, document->preview->layout);
    return 1;
  }));
}

LRESULT QIRAPI PSPreviewWindowProc(QIRDOC handle, UINT message, WPARAM wParam, LPARAM lParam) {
  Engine::Lock lock;
  Document* document = FindDocument(handle);
  if (!document || !document->preview || !document->preview->window) return 0;
  // Painting and mouse moves are too frequent for the trace.
  return Try<LRESULT>(0, [&] { return PreviewMessage(*document->preview, message, wParam, lParam); });
}

int QIRAPI PSSetPreviewColors(QIRDOC handle, COLORREF background, COLORREF paper, int shadowSize, COLORREF shadow,
                              COLORREF frame, COLORREF selection) {
  Engine::Lock lock;
  Call call("PSSetPreviewColors");
  call << handle << static_cast<unsigned>(background) << static_cast<unsigned>(paper) << shadowSize
       << static_cast<unsigned>(shadow) << static_cast<unsigned>(frame) << static_cast<unsigned>(selection);
  Document* document = FindDocument(handle);
  // The shadow may be as large as kPreviewAfter but no larger. The test comes before the state is
  // made, so a refused call changes nothing in the document.
  if (!document || shadowSize < 0 || shadowSize > kPreviewAfter) return call.Result(0);
  return call.Result(Try(0, [&] {
    // Colours may be set before a window is attached. The state made here has no window yet, so
    // the other preview operations go on answering 0 until PSAttachPreviewWindow.
    if (!document->preview) document->preview = std::make_unique<PreviewState>();
    PreviewState& p = *document->preview;
    p.background = background, p.paper = paper, p.shadowSize = shadowSize, p.shadow = shadow, p.frame = frame;
    p.selectionColour = selection;
    // Marks the whole client area for repainting without erasing its background; the new colours
    // appear with the next paint message.
    if (p.window) InvalidateRect(p.window, nullptr, FALSE);
    return 1;
  }));
}

int QIRAPI PSUpdateViews(QIRDOC handle) {
  return Simple("PSUpdateViews", handle, [](Document& d, PreviewState&) {
    // The errors are taken from the preview's layout after UpdatePreview has run; in the other
    // order the report would precede the update.
    UpdatePreview(d);
    ReportLayoutErrors(d, d.preview->layout);
    return 1;
  });
}

int QIRAPI PSShowPage(QIRDOC handle, int page) {
  Engine::Lock lock;
  Call call("PSShowPage");
  call << handle << page;
  return OnPreview(call, handle, [&](Document&, PreviewState& p) { return ShowPage(p, page) ? 1 : 0; });
}

int QIRAPI PSGetPageCount(QIRDOC handle) {
  Engine::Lock lock;
  Call call("PSGetPageCount");
  call << handle;
  Document* document = FindDocument(handle);
  if (!document) return call.Result(0);
  // Lays the document out anew on each call, so the count follows the model without a preview and
  // without PSUpdateViews, at the price of a full layout. Only the number of pages is wanted,
  // hence no drawing.
  return call.Result(Try(0, [&] { return static_cast<int>(LayoutDocument(*document, false).pages.size()); }));
}

int QIRAPI PSFitWholePage(QIRDOC handle) {
  return Simple("PSFitWholePage", handle, [](Document&, PreviewState& p) {
    FitWholePage(p);
    return 1;
  });
}

int QIRAPI PSFitPageWidth(QIRDOC handle) {
  return Simple("PSFitPageWidth", handle, [](Document&, PreviewState& p) {
    FitPageWidth(p);
    return 1;
  });
}

// Zooms by the factor about a point of the window (mode 1; the only one).
int QIRAPI PSZoomAt(QIRDOC handle, int x, int y, double factor, int mode) {
  Engine::Lock lock;
  Call call("PSZoomAt");
  call << handle << x << y << factor << mode;
  // Both limits are excluded, and the negated range refuses a NaN as well, so ZoomAt gets a
  // positive factor below 1000.
  if (!(factor > 0 && factor < 1000)) return call.Result(0);
  return OnPreview(call, handle, [&](Document&, PreviewState& p) {
    ZoomAt(p, x, y, factor);
    return 1;
  });
}

int QIRAPI PSSetPreviewTool(QIRDOC handle, int tool) {
  Engine::Lock lock;
  Call call("PSSetPreviewTool");
  call << handle << tool;
  // Only tools 0 to 4 are stored; another number leaves the current tool in place.
  if (tool < 0 || tool > 4) return call.Result(0);
  return OnPreview(call, handle, [&](Document&, PreviewState& p) {
    p.tool = tool;
    return 1;
  });
}

int QIRAPI PSHScroll(QIRDOC handle, int code, int position) { return ScrollBy("PSHScroll", handle, code, position, true); }
int QIRAPI PSVScroll(QIRDOC handle, int code, int position) { return ScrollBy("PSVScroll", handle, code, position, false); }

int QIRAPI PSGetHScrollInfo(QIRDOC handle, SCROLLINFO* info) {
  return GetScrollInfoOf("PSGetHScrollInfo", handle, info, true);
}

int QIRAPI PSGetVScrollInfo(QIRDOC handle, SCROLLINFO* info) {
  return GetScrollInfoOf("PSGetVScrollInfo", handle, info, false);
}

int QIRAPI PSClearSelection(QIRDOC handle) {
  return Simple("PSClearSelection", handle, [](Document&, PreviewState& p) {
    ClearSelection(p);
    return 1;
  });
}

// The whole document, or the preview's selection (nothing selected fails).
int QIRAPI PSWriteRTFToClipboard(QIRDOC handle, const QIRRtfOptionsW* options, int selectionOnly) {
  Engine::Lock lock;
  Call call("PSWriteRTFToClipboard");
  call << handle << options << selectionOnly;
  Document* document = FindDocument(handle);
  if (!document) return call.Result(0);
  return call.Result(Try(0, [&] {
    HWND owner = document->preview ? document->preview->window : nullptr;
    if (selectionOnly) {
      // A missing preview and an empty selection both end here, before the clipboard is opened, so
      // its former content stays.
      if (!document->preview || document->preview->selected.empty()) return 0;
      const auto& texts = document->preview->selected;
      return PutOnClipboard(owner, RtfTexts(texts), PlainTexts(texts)) ? 1 : 0;
    }
    std::vector<unsigned char> text;
    // Code page 1200 is UTF-16 little endian, so the bytes can be read as wchar_t below. The
    // length is divided by its size, 2 on Windows: 12 bytes give 6 characters. The layout keeps
    // its default arguments because the text writer needs the plain lines.
    TextBytes(LayoutDocument(*document), 1200, 0, text);
    const std::wstring plain(reinterpret_cast<const wchar_t*>(text.data()), text.size() / sizeof(wchar_t));
    return PutOnClipboard(owner, RtfDocument(*document), plain) ? 1 : 0;
  }));
}

}  // extern "C"
