#include "qirengine.h"

#include <algorithm>

#include "layout.h"

namespace qir {
namespace {

CRITICAL_SECTION* EngineLock() {
  static CRITICAL_SECTION* section = [] {
    auto* created = new CRITICAL_SECTION;
    InitializeCriticalSection(created);
    return created;
  }();
  return section;
}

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

void* Engine::Register(Object* object, unsigned* serial) {
  // The low bits carry the kind so handles of different kinds never look alike.
  nextHandle_ += 0x10;
  void* handle = reinterpret_cast<void*>(nextHandle_ | static_cast<uintptr_t>(object->kind()));
  objects_[handle] = object;
  *serial = ++serials_[static_cast<int>(object->kind())];
  return handle;
}

void Engine::Unregister(void* handle) { objects_.erase(handle); }

Object* Engine::Find(const void* handle) const {
  if (!handle) return nullptr;
  auto at = objects_.find(handle);
  return at == objects_.end() ? nullptr : at->second;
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

void Engine::Shutdown() {
  documents_.clear();
  ForgetLaidOutTables();
  lines_.clear();
  errorCallback = nullptr;
}

}  // namespace qir
