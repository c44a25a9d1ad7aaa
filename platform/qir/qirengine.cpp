/*
 * Owns the documents and lines and maps opaque handles to live objects. Registering an object
 * takes the next number, which fixes both its handle and its slot in a paged table; lookup
 * reverses that arithmetic and then checks the object itself. The owner lists are separate from
 * this registry, which holds plain pointers.
 */
#include "qirengine.h"

#include <algorithm>

#include "layout.h"

namespace qir {
namespace {

// Created on first use and never deleted, so the lock stays usable for the rest of the process.
CRITICAL_SECTION* EngineLock() {
  static CRITICAL_SECTION* section = [] {
    auto* created = new CRITICAL_SECTION;
    InitializeCriticalSection(created);
    return created;
  }();
  return section;
}

// The owner is moved out before its entry is erased, so the object's destructor runs on return,
// when the list no longer contains it.
template <class T> bool Erase(std::vector<std::unique_ptr<T>>& owners, T* object) {
  auto at = std::find_if(owners.begin(), owners.end(), [object](const std::unique_ptr<T>& p) { return p.get() == object; });
  if (at == owners.end()) return false;
  std::unique_ptr<T> gone = std::move(*at);
  owners.erase(at);
  return true;
}

}  // namespace

Engine::Lock::Lock() { EnterCriticalSection(EngineLock()); }
Engine::Lock::~Lock() { LeaveCriticalSection(EngineLock()); }

Engine::Engine() = default;

Engine& Engine::Get() {
  static Engine* engine = new Engine;  // lives as long as the process; never destroyed at unload
  return *engine;
}

// Number 4096 lands in page 1, slot 0. The first object gets 0x5110 combined with its kind;
// serials count from 1 within each kind.
void* Engine::Register(Object* object, unsigned* serial) {
  const size_t number = handles_;
  if (number / kPageSlots >= pages_.size()) pages_.resize(number / kPageSlots + 1);
  std::unique_ptr<Page>& page = pages_[number / kPageSlots];
  if (!page) {
    page = std::make_unique<Page>();
    std::fill(std::begin(page->slots), std::end(page->slots), nullptr);
    page->live = 0;
  }
  page->slots[number % kPageSlots] = object;
  ++page->live;
  ++handles_;
  // The low bits carry the kind so handles of different kinds never look alike.
  void* handle = reinterpret_cast<void*>((kFirstHandle + 0x10 * (number + 1)) | static_cast<uintptr_t>(object->kind()));
  *serial = ++serials_[static_cast<int>(object->kind())];
  return handle;
}

// Dropping the kind bits turns 0x5110 to 0x511F into number 0. Values up to kFirstHandle are
// refused first, as the subtraction would wrap.
bool Engine::Number(const void* handle, size_t& number) const {
  const uintptr_t value = reinterpret_cast<uintptr_t>(handle) & ~static_cast<uintptr_t>(0xF);
  if (value <= kFirstHandle) return false;
  number = (value - kFirstHandle) / 0x10 - 1;
  return number < handles_;
}

void Engine::Unregister(void* handle) {
  size_t number;
  if (!Number(handle, number)) return;
  std::unique_ptr<Page>& page = pages_[number / kPageSlots];
  if (!page || !page->slots[number % kPageSlots] || page->slots[number % kPageSlots]->handle() != handle) return;
  page->slots[number % kPageSlots] = nullptr;
  // A page whose every slot was handed out and is empty again is not needed.
  if (--page->live == 0 && (number / kPageSlots + 1) * kPageSlots <= handles_) page.reset();
}

// The handle is never dereferenced; a cleared slot, a released page or the wrong kind bits give
// null.
Object* Engine::Find(const void* handle) const {
  size_t number;
  if (!handle || !Number(handle, number)) return nullptr;
  const Page* page = pages_[number / kPageSlots].get();
  Object* object = page ? page->slots[number % kPageSlots] : nullptr;
  return object && object->handle() == handle ? object : nullptr;
}

Document* Engine::NewDocument() {
  documents_.push_back(std::make_unique<Document>());
  return documents_.back().get();
}

bool Engine::DeleteDocument(Document* document) {
  const bool erased = Erase(documents_, document);
  // Laid-out tables are kept for a document that asks for them again.
  if (documents_.empty()) ForgetLaidOutTables();
  return erased;
}

Line* Engine::NewLine(double width, int style, bool draws) {
  lines_.push_back(std::make_unique<Line>(width, style, draws));
  return lines_.back().get();
}

bool Engine::DeleteLine(Line* line) { return Erase(lines_, line); }

// The handle count is not reset, so objects created afterwards still get new handles.
void Engine::Shutdown() {
  documents_.clear();
  ForgetLaidOutTables();
  lines_.clear();
  errorCallback = nullptr;
}

}  // namespace qir
