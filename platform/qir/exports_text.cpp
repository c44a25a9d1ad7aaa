// Text objects: runs with the current style, position, font and option;
// breaks, tabs, spacing, groups, page fields and anchors.
#include "qirexports.h"

using namespace qir;

namespace {

// An export that adds one item of the given kind.
int AddItem(const char* name, QIRTEXT handle, ItemKind kind) {
  // The lock is declared before the Call, so it is released after the Call is gone; the lookup and
  // the change both run under it.
  Engine::Lock lock;
  Call call(name);
  call << handle;
  Text* text = FindText(handle);
  if (!text) return call.Result(0);
  return call.Result(Try(0, [&] {
    text->Add(kind);
    return 1;
  }));
}

// Looks the handle up and passes the text to the change, whose true or false becomes 1 or 0. An
// unknown handle gives 0 and the change does not run. It takes no lock itself: the export that
// calls it must hold one.
template <class F> int Change(QIRTEXT handle, F change) {
  Text* text = FindText(handle);
  if (!text) return 0;
  return change(*text) ? 1 : 0;
}

// Zero passes and 10000 does not. A NaN fails both comparisons and is refused as well.
bool Length(double value) { return value >= 0 && value < 10000; }

}  // namespace

extern "C" {

// A null or empty text adds nothing and succeeds.
int QIRAPI PSTextAddText(QIRTEXT handle, const wchar_t* string) {
  Engine::Lock lock;
  Call call("PSTextAddText");
  call << handle << string;
  Text* text = FindText(handle);
  if (!text) return call.Result(0);
  // The handle is checked first, so an unknown handle gives 0 even with an empty string.
  if (!string || !*string) return call.Result(1);
  return call.Result(Try(0, [&] {
    text->Add(ItemKind::Run).text = string;
    return 1;
  }));
}

int QIRAPI PSTextSetFont(QIRTEXT handle, const wchar_t* face, int charset, double size, int mode) {
  Engine::Lock lock;
  Call call("PSTextSetFont");
  call << handle << face << charset << size << mode;
  return call.Result(Change(handle, [&](Text& text) {
    // Checked before the first write, so a refused size leaves face, charset and mode as they
    // were.
    if (!Length(size)) return false;
    // A null face keeps the face; a size of 0 keeps the size.
    if (face && *face) text.state.font.face = face;
    // Charset and mode have no value that means keep: each call overwrites both.
    text.state.font.charset = charset;
    if (size > 0) text.state.font.size = size;
    text.state.font.mode = mode;
    return true;
  }));
}

int QIRAPI PSTextSetStyle(QIRTEXT handle, int style) {
  Engine::Lock lock;
  Call call("PSTextSetStyle");
  call << handle << style;
  // Bits add up: setting 1 and then 2 leaves 3. The comma makes the lambda return true whatever
  // the bits are.
  return call.Result(Change(handle, [&](Text& text) { return text.state.style |= style, true; }));
}

int QIRAPI PSTextClearStyle(QIRTEXT handle, int style) {
  Engine::Lock lock;
  Call call("PSTextClearStyle");
  call << handle << style;
  // Takes out just the given bits. Bold or underline that comes from a table's font stays, as
  // layout joins those bits to the state's.
  return call.Result(Change(handle, [&](Text& text) { return text.state.style &= ~style, true; }));
}

int QIRAPI PSTextSuperscript(QIRTEXT handle) {
  Engine::Lock lock;
  Call call("PSTextSuperscript");
  call << handle;
  // Raised, lowered and normal share one field as 1, -1 and 0, so the last of the three calls
  // wins.
  return call.Result(Change(handle, [](Text& text) { return text.state.position = 1, true; }));
}

int QIRAPI PSTextSubscript(QIRTEXT handle) {
  Engine::Lock lock;
  Call call("PSTextSubscript");
  call << handle;
  return call.Result(Change(handle, [](Text& text) { return text.state.position = -1, true; }));
}

int QIRAPI PSTextNormalPosition(QIRTEXT handle) {
  Engine::Lock lock;
  Call call("PSTextNormalPosition");
  call << handle;
  return call.Result(Change(handle, [](Text& text) { return text.state.position = 0, true; }));
}

int QIRAPI PSTextSetOption(QIRTEXT handle, int option) {
  Engine::Lock lock;
  Call call("PSTextSetOption");
  call << handle << option;
  bool known = option == QIR_OPTION_WRAP || option == QIR_OPTION_NOWRAP;
  // The && stops before the assignment for an unknown option: the state stays as it is and the
  // result is 0.
  return call.Result(Change(handle, [&](Text& text) { return known && (text.state.option = option, true); }));
}

int QIRAPI PSTextNewLine(QIRTEXT handle) { return AddItem("PSTextNewLine", handle, ItemKind::NewLine); }

int QIRAPI PSTextNewPage(QIRTEXT handle) { return AddItem("PSTextNewPage", handle, ItemKind::NewPage); }

// Layout reserves room by the digits of the page count; the number itself is put in when the page
// is drawn.
int QIRAPI PSTextAddPageNumber(QIRTEXT handle) { return AddItem("PSTextAddPageNumber", handle, ItemKind::PageNumber); }

int QIRAPI PSTextAddPageCount(QIRTEXT handle) { return AddItem("PSTextAddPageCount", handle, ItemKind::PageCount); }

int QIRAPI PSTextTab(QIRTEXT handle, double position, int mode) {
  Engine::Lock lock;
  Call call("PSTextTab");
  call << handle << position << mode;
  // A position of 0 is valid; layout then moves on by the width of one space.
  if (!Length(position)) return call.Result(0);
  return call.Result(Change(handle, [&](Text& text) {
    TextItem& item = text.Add(ItemKind::Tab);
    item.first = position;
    item.number = mode;
    return true;
  }));
}

int QIRAPI PSTextSetSpacing(QIRTEXT handle, double before, double after, int fromHere, int onward) {
  Engine::Lock lock;
  Call call("PSTextSetSpacing");
  call << handle << before << after << fromHere << onward;
  // Both are checked before the item is added, so a refused call leaves no half-filled item
  // behind.
  if (!Length(before) || !Length(after)) return call.Result(0);
  return call.Result(Change(handle, [&](Text& text) {
    TextItem& item = text.Add(ItemKind::Spacing);
    // Layout reads first as the space before a paragraph and second as the space after it, from
    // this item until the next Spacing item.
    item.first = before;
    item.second = after;
    item.number = fromHere;
    item.number2 = onward;
    return true;
  }));
}

int QIRAPI PSTextBeginGroup(QIRTEXT handle) {
  Engine::Lock lock;
  Call call("PSTextBeginGroup");
  call << handle;
  return call.Result(Change(handle, [](Text& text) {
    text.Add(ItemKind::GroupBegin);
    // Counts the open groups for PSTextEndGroup, which refuses an end when the count is 0.
    return ++text.openGroups, true;
  }));
}

// An end without an open group is refused.
int QIRAPI PSTextEndGroup(QIRTEXT handle) {
  Engine::Lock lock;
  Call call("PSTextEndGroup");
  call << handle;
  return call.Result(Change(handle, [](Text& text) {
    if (text.openGroups == 0) return false;
    // Item and count change together, so the count is begins less ends: two begins and one end
    // leave 1.
    text.Add(ItemKind::GroupEnd);
    return --text.openGroups, true;
  }));
}

int QIRAPI PSTextSetContentId(QIRTEXT handle, int id) {
  Engine::Lock lock;
  Call call("PSTextSetContentId");
  call << handle << id;
  // Layout hangs the id on the next line finished after this item, or on a table's first row if
  // that comes sooner.
  return call.Result(Change(handle, [&](Text& text) { return text.Add(ItemKind::Anchor).number = id, true; }));
}

QIRTABLE QIRAPI PSTextAddTable(QIRTEXT handle, int kind, const QIRShape* shape) {
  Engine::Lock lock;
  Call call("PSTextAddTable");
  call << handle << kind << shape;
  Text* text = FindText(handle);
  // The shape must pass before the code below dereferences it; a failed check returns a null
  // handle and adds nothing.
  if (!text || kind != QIR_CELL_TABLE || !Table::ValidShape(shape)) return call.Result<QIRTABLE>(nullptr);
  return call.Result(Try<QIRTABLE>(nullptr, [&] {
    auto table = std::make_unique<Table>(text->document(), *shape);
    // The handle is taken before the move, after which the pointer in table is null. The item owns
    // the table from then on; the caller's handle does not.
    QIRTABLE result = HandleOf<QIRTABLE>(table.get());
    text->Add(ItemKind::Table).table = std::move(table);
    return result;
  }));
}

}  // extern "C"
