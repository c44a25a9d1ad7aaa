// The engine's process-wide state: the handle registry, the documents and
// line objects, the process-wide error callback, and the one lock that every
// export holds (recursive, so callbacks may call the engine again).
#pragma once

#include <memory>
#include <vector>

#include "qirmodel.h"

namespace qir {

class Engine {
public:
  static Engine& Get();
  // Registry: handles are never reused, so a stale one stays unknown.
  void* Register(Object* object, unsigned* serial);
  void Unregister(void* handle);
  Object* Find(const void* handle) const;
  template <class T> T* Find(const void* handle, Kind kind) const {
    Object* object = Find(handle);
    return object && object->kind() == kind ? static_cast<T*>(object) : nullptr;
  }

  Document* NewDocument();
  bool DeleteDocument(Document* document);
  Line* NewLine(double width, int style, bool draws);
  bool DeleteLine(Line* line);
  void Shutdown();  // every document and line

  QIRErrorCallbackW errorCallback = nullptr;

  struct Lock {
    Lock();
    ~Lock();
  };
private:
  Engine();
  // Handles count up from kFirstHandle in steps of 0x10, so a handle's place
  // is its number: the objects sit in pages of slots, and a page goes once
  // every object it was made for is gone (the objects of one document lie
  // together). A report makes and drops a few hundred thousand of them.
  static const uintptr_t kFirstHandle = 0x5100;
  static const size_t kPageSlots = 4096;
  struct Page {
    Object* slots[kPageSlots];
    size_t live;
  };
  std::vector<std::unique_ptr<Page>> pages_;
  size_t handles_ = 0;  // handed out so far
  // The number of a handle the engine may have given out; false for any other value.
  bool Number(const void* handle, size_t& number) const;
  unsigned serials_[5] = {0, 0, 0, 0, 0};
  std::vector<std::unique_ptr<Document>> documents_;
  std::vector<std::unique_ptr<Line>> lines_;
};

inline Document* FindDocument(const void* handle) { return Engine::Get().Find<Document>(handle, Kind::Document); }
inline Text* FindText(const void* handle) { return Engine::Get().Find<Text>(handle, Kind::Text); }
inline Table* FindTable(const void* handle) { return Engine::Get().Find<Table>(handle, Kind::Table); }
inline Line* FindLine(const void* handle) { return Engine::Get().Find<Line>(handle, Kind::Line); }

}  // namespace qir
