// The ANSI fronts of the named engine operations and the callback adapters
// that hand the program's callbacks ANSI texts.
#include <stddef.h>
#include <stdlib.h>
#include <string.h>

#include "QIRBinding.h"
#include "QIRBindingState.h"
#include "TextConversion.h"

namespace {

// The program's callbacks, one each for the whole process.
QIRErrorCallbackA g_ErrorCallback;
QIRDocErrorCallbackA g_DocErrorCallback;
enum Writer { WRITER_PDF, WRITER_RTF, WRITER_CLIPBOARD, WRITER_COUNT };
QIRWriterCallbackA g_WriterCallbacks[WRITER_COUNT];
// What a writer's callback gave back, kept for the engine until the next call.
CTextConversion g_WriterTexts[WRITER_COUNT];

char g_ErrorText[500];

const char* Convert(CTextConversion& conversion, const wchar_t* text) {
  conversion.FromWide(text);
  return conversion.Ansi();
}
const wchar_t* Convert(CTextConversion& conversion, const char* text) {
  conversion.FromAnsi(text);
  return conversion.Wide();
}

// The info record with its text in the other encoding; the conversion keeps the text.
template <class To, class From>
To ConvertInfo(const From* info, CTextConversion& text) {
  static_assert(offsetof(To, text) == offsetof(From, text), "same layout");
  To copy;
  memset(&copy, 0, sizeof copy);
  if (!info) return copy;
  memcpy(&copy, info, offsetof(From, text));
  copy.text = Convert(text, info->text);
  return copy;
}

int QIRAPI ErrorAdapter(int code, const QIRErrorInfoW* info) {
  CTextConversion text;
  QIRErrorInfoA copy = ConvertInfo<QIRErrorInfoA>(info, text);
  return g_ErrorCallback ? g_ErrorCallback(code, info ? &copy : nullptr) : 0;
}

int QIRAPI DocErrorAdapter(QIRDOC document, int code, const QIRErrorInfoW* info, void* user) {
  CTextConversion text;
  QIRErrorInfoA copy = ConvertInfo<QIRErrorInfoA>(info, text);
  return g_DocErrorCallback ? g_DocErrorCallback(document, code, info ? &copy : nullptr, user) : 0;
}

// The program's callback sees an ANSI copy; what it leaves goes back in UTF-16.
int WriterAdapter(Writer writer, int what, QIRWriterTextW* record) {
  QIRWriterCallbackA callback = g_WriterCallbacks[writer];
  if (!callback || !record) return 0;
  CTextConversion ansi;
  QIRWriterTextA copy;
  copy.keep = record->keep;
  if (record->keep) {
    copy.text = reinterpret_cast<const char*>(record->text);
  } else {
    ansi.FromWide(record->text);
    copy.text = ansi.Ansi();
  }
  int result = callback(what, &copy);
  record->keep = copy.keep;
  if (copy.keep) {
    record->text = reinterpret_cast<const wchar_t*>(copy.text);
  } else {
    g_WriterTexts[writer].FromAnsi(copy.text);
    record->text = g_WriterTexts[writer].Wide();
  }
  return result;
}

int QIRAPI PdfAdapter(int what, QIRWriterTextW* record) { return WriterAdapter(WRITER_PDF, what, record); }
int QIRAPI RtfAdapter(int what, QIRWriterTextW* record) { return WriterAdapter(WRITER_RTF, what, record); }
int QIRAPI ClipboardAdapter(int what, QIRWriterTextW* record) {
  return WriterAdapter(WRITER_CLIPBOARD, what, record);
}

// The RTF options with every text in UTF-16 and the adapter for the callback.
struct WideRtfOptions {
  CTextConversion texts[10];
  QIRRtfOptionsW record;

  WideRtfOptions(const QIRRtfOptionsA& options, Writer writer, QIRWriterCallbackW adapter) {
    static_assert(sizeof(QIRRtfOptionsA) == sizeof(QIRRtfOptionsW), "same layout");
    memcpy(&record, &options, sizeof record);
    for (int i = 0; i < 8; ++i) record.texts[i] = Convert(texts[i], options.texts[i]);
    record.text36 = Convert(texts[8], options.text36);
    record.text40 = Convert(texts[9], options.text40);
    g_WriterCallbacks[writer] = options.callback;
    record.callback = options.callback ? adapter : nullptr;
  }
};

}  // namespace

int QIRAPI PSTextAddTextA(QIRTEXT text, const char* string) {
  CTextConversion wide(string);
  return QIR_NAMED_CALL(PSTextAddText)(text, wide.Wide());
}

int QIRAPI PSTextSetFontA(QIRTEXT text, const char* face, int charset, double size, int mode) {
  CTextConversion wide(face);
  return QIR_NAMED_CALL(PSTextSetFont)(text, wide.Wide(), charset, size, mode);
}

int QIRAPI PSTableSetFontA(QIRTABLE table, const char* face, int charset, double size, int style, int mode) {
  CTextConversion wide(face);
  return QIR_NAMED_CALL(PSTableSetFont)(table, wide.Wide(), charset, size, style, mode);
}

int QIRAPI PSAddItemToContentA(QIRDOC document, int* level, const char* text, int id, int a, int b, int c) {
  CTextConversion wide(text);
  return QIR_NAMED_CALL(PSAddItemToContent)(document, level, wide.Wide(), id, a, b, c);
}

int QIRAPI PSGetContextA(QIRDOC document, int id, void* buffer, int* size) {
  bool textContext = id >= QIRDCI_PRINTER && id <= QIRDCI_PRINTER_PORT;
  if (!textContext || !buffer || !size) {
    int result = QIR_NAMED_CALL(PSGetContext)(document, id, buffer, size);
    if (textContext && size) *size = (*size + 1) / 2;
    return result;
  }
  char* ansiBuffer = static_cast<char*>(buffer);
  int characters = *size;
  if (characters <= 0) return QIR_NAMED_CALL(PSGetContext)(document, id, nullptr, size);
  // The engine's UTF-16 buffer: inline up to 200 units.
  wchar_t inlineWide[CTextConversion::INLINE_WIDE];
  wchar_t* wide = characters <= CTextConversion::INLINE_WIDE ? inlineWide : (wchar_t*)malloc(characters * sizeof(wchar_t));
  if (!wide) {
    ansiBuffer[0] = 0;
    return 1;
  }
  int bytes = characters * (int)sizeof(wchar_t);
  int result = QIR_NAMED_CALL(PSGetContext)(document, id, wide, &bytes);
  CTextConversion ansi(result ? wide : L"");
  if (wide != inlineWide) free(wide);
  const char* text = ansi.Ansi();
  size_t length = strlen(text);
  size_t copied = length < (size_t)(characters - 1) ? length : (size_t)(characters - 1);
  memcpy(ansiBuffer, text, copied);
  ansiBuffer[copied] = 0;
  *size = (bytes + 1) / 2;
  if ((int)(length + 1) > *size) {
    *size = (int)(length + 1);
    return 0;
  }
  return result;
}

const char* QIRAPI PSGetErrorTextA(int code, const QIRErrorInfoA* info) {
  CTextConversion infoText;
  QIRErrorInfoW wideInfo = ConvertInfo<QIRErrorInfoW>(info, infoText);
  CTextConversion result(QIR_NAMED_CALL(PSGetErrorText)(code, info ? &wideInfo : nullptr));
  const char* ansi = result.Ansi();
  strncpy(g_ErrorText, ansi ? ansi : "", sizeof g_ErrorText - 1);
  g_ErrorText[sizeof g_ErrorText - 1] = 0;
  return g_ErrorText;
}

int QIRAPI PSSetNumbersFormatA(QIRDOC document, int a, int b, char decimal, char group, char third, int c, int d,
                               int e) {
  char given[3] = {decimal, group, third};
  char source[4] = {decimal ? decimal : ' ', group ? group : ' ', third ? third : ' ', 0};
  wchar_t converted[4] = {0, 0, 0, 0};
  int count = MultiByteToWideChar(CP_ACP, 0, source, 3, converted, 3);
  wchar_t separators[3] = {L'.', L' ', L' '};
  if (count == 3 && converted[0] && converted[1] && converted[2]) {
    for (int i = 0; i < 3; ++i) separators[i] = given[i] ? converted[i] : 0;
  }
  return QIR_NAMED_CALL(PSSetNumbersFormat)(document, a, b, separators[0], separators[1], separators[2], c, d, e);
}

int QIRAPI PSSelectOutputDeviceA(QIRDOC document, int mode, const QIRDeviceA* device) {
  if (mode != 4 || !device) {
    return QIR_NAMED_CALL(PSSelectOutputDevice)(document, mode, reinterpret_cast<const QIRDeviceW*>(device));
  }
  CTextConversion name(device->printer);
  QIRDeviceW wide = {name.Wide(), device->paperSize, device->orientation, device->source};
  return QIR_NAMED_CALL(PSSelectOutputDevice)(document, mode, &wide);
}

int QIRAPI PSSetActivePrinterA(QIRDOC document, const QIRDeviceA* device) {
  if (!device) return QIR_NAMED_CALL(PSSetActivePrinter)(document, nullptr);
  CTextConversion name(device->printer);
  QIRDeviceW wide = {name.Wide(), device->paperSize, device->orientation, device->source};
  return QIR_NAMED_CALL(PSSetActivePrinter)(document, &wide);
}

int QIRAPI PSPrintA(QIRDOC document, HWND window, const char* title) {
  CTextConversion wide(title);
  return QIR_NAMED_CALL(PSPrint)(document, window, wide.Wide());
}

int QIRAPI PSWritePDFA(QIRDOC document, const char* path, const QIRPdfOptionsA* options) {
  CTextConversion widePath(path);
  if (!options) return QIR_NAMED_CALL(PSWritePDF)(document, widePath.Wide(), nullptr);
  static_assert(sizeof(QIRPdfOptionsA) == sizeof(QIRPdfOptionsW), "same layout");
  QIRPdfOptionsW wide;
  memcpy(&wide, options, sizeof wide);
  CTextConversion title(options->title), author(options->author), subject(options->subject);
  wide.title = title.Wide();
  wide.author = author.Wide();
  wide.subject = subject.Wide();
  g_WriterCallbacks[WRITER_PDF] = options->callback;
  wide.callback = options->callback ? PdfAdapter : nullptr;
  return QIR_NAMED_CALL(PSWritePDF)(document, widePath.Wide(), &wide);
}

int QIRAPI PSWriteRTFA(QIRDOC document, const char* path, const QIRRtfOptionsA* options) {
  CTextConversion widePath(path);
  if (!options) return QIR_NAMED_CALL(PSWriteRTF)(document, widePath.Wide(), nullptr);
  WideRtfOptions wide(*options, WRITER_RTF, RtfAdapter);
  return QIR_NAMED_CALL(PSWriteRTF)(document, widePath.Wide(), &wide.record);
}

int QIRAPI PSWriteRTFToClipboardA(QIRDOC document, const QIRRtfOptionsA* options, int selectionOnly) {
  if (!options) return QIR_NAMED_CALL(PSWriteRTFToClipboard)(document, nullptr, selectionOnly);
  WideRtfOptions wide(*options, WRITER_CLIPBOARD, ClipboardAdapter);
  return QIR_NAMED_CALL(PSWriteRTFToClipboard)(document, &wide.record, selectionOnly);
}

int QIRAPI PSWriteTextA(QIRDOC document, const char* path, int codePage, int flag) {
  CTextConversion wide(path);
  return QIR_NAMED_CALL(PSWriteText)(document, wide.Wide(), codePage, flag);
}

int QIRAPI PSSetErrorCallbackA(QIRDOC document, QIRErrorCallbackA callback) {
  g_ErrorCallback = callback;
  return QIR_NAMED_CALL(PSSetErrorCallback)(document, callback ? ErrorAdapter : nullptr);
}

int QIRAPI QIRDocSetErrorCallbackA(QIRDOC document, QIRDocErrorCallbackA callback, void* user) {
  g_DocErrorCallback = callback;
  return QIR_NAMED_CALL(QIRDocSetErrorCallback)(document, callback ? DocErrorAdapter : nullptr, user);
}
