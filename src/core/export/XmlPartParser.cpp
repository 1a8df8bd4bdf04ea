#include "core/export/XmlPartParser.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "core/export/XmlInputGuard.h"

namespace tarvin {
namespace {

// A workbook part declares a handful.
constexpr int MaxNamespacesInScope = 64;
constexpr std::size_t ReadAheadBytes = 256 * 1024;

// No network, no document type loaded, no entity substituted, none of the parser's own limits
// lifted (no XML_PARSE_HUGE); read as UTF-8 whatever the declaration says, as the guard does.
constexpr int ParserOptions = XML_PARSE_NONET | XML_PARSE_IGNORE_ENC | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

std::string_view View(const xmlChar* text) { return reinterpret_cast<const char*>(text); }

// Why the reading stopped before the part's end.
enum class Halt { None, Handler, DocumentType, Namespaces };

struct ParseState {
  ParseState(ByteSource& source, const std::string& part, XmlContentHandler& handler)
      : guard(source, part), handler(handler) {}

  XmlInputGuard guard;
  std::vector<char> readAhead = std::vector<char>(ReadAheadBytes);
  std::size_t ahead = 0;
  std::size_t aheadEnd = 0;
  XmlContentHandler& handler;
  xmlParserCtxtPtr parser = nullptr;
  Halt halt = Halt::None;
  bool sawElement = false;
  int firstError = 0;
  bool inEpilogue = false;
  std::string firstMessage;
  int depth = 0;
  // (depth, count) of each open element that declares namespaces.
  std::vector<std::pair<int, int>> namespaceScopes;
  int namespacesInScope = 0;
};

ParseState& StateOf(void* context) { return *static_cast<ParseState*>(context); }

void Stop(ParseState& state, Halt why) {
  state.halt = why;
  xmlStopParser(state.parser);
}

void OnStart(void* context, const xmlChar* name, const xmlChar*, const xmlChar*, int namespaces, const xmlChar**,
             int attributes, int, const xmlChar** list) {
  ParseState& state = StateOf(context);
  state.sawElement = true;
  ++state.depth;
  if (namespaces > 0) {
    state.namespaceScopes.emplace_back(state.depth, namespaces);
    state.namespacesInScope += namespaces;
    if (state.namespacesInScope > MaxNamespacesInScope) return Stop(state, Halt::Namespaces);
  }
  if (!state.handler.StartElement(View(name), XmlAttributes(list, attributes))) Stop(state, Halt::Handler);
}

void OnEnd(void* context, const xmlChar* name, const xmlChar*, const xmlChar*) {
  ParseState& state = StateOf(context);
  if (!state.namespaceScopes.empty() && state.namespaceScopes.back().first == state.depth) {
    state.namespacesInScope -= state.namespaceScopes.back().second;
    state.namespaceScopes.pop_back();
  }
  --state.depth;
  if (!state.handler.EndElement(View(name))) Stop(state, Halt::Handler);
}

void OnText(void* context, const xmlChar* text, int length) {
  ParseState& state = StateOf(context);
  const std::string_view piece(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length));
  if (!state.handler.Text(piece)) Stop(state, Halt::Handler);
}

// Called once the declaration's name is read, before any of its content.
void OnDocumentType(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
  Stop(StateOf(context), Halt::DocumentType);
}

void OnError(void* context, xmlErrorPtr error) {
  ParseState& state = StateOf(context);
  if (error == nullptr || error->level != XML_ERR_FATAL || state.firstError != 0) return;
  state.firstError = error->code;
  state.inEpilogue = state.parser != nullptr && state.parser->instate == XML_PARSER_EPILOG;
  const std::string_view message = error->message == nullptr ? std::string_view() : error->message;
  state.firstMessage = message.substr(0, message.find('\n'));
}

// Hands the parser the part in large pieces read ahead, each watched as a whole: the parser asks
// for a few kilobytes at a time, and fills its buffer as if each read brought all it asked for.
int Read(void* context, char* buffer, int size) {
  ParseState& state = StateOf(context);
  int filled = 0;
  while (filled < size) {
    if (state.ahead == state.aheadEnd) {
      const std::ptrdiff_t read = state.guard.Read(state.readAhead.data(), state.readAhead.size());
      if (read < 0) return -1;
      if (read == 0) break;
      state.ahead = 0;
      state.aheadEnd = static_cast<std::size_t>(read);
    }
    const std::size_t n = std::min(static_cast<std::size_t>(size - filled), state.aheadEnd - state.ahead);
    std::memcpy(buffer + filled, state.readAhead.data() + state.ahead, n);
    state.ahead += n;
    filled += static_cast<int>(n);
  }
  return filled;
}

int Close(void*) { return 0; }

// Why the parser stopped, in this program's words.
Result<void> Stopped(const ParseState& state, const std::string& part) {
  switch (state.halt) {
    case Halt::Handler: return {};
    case Halt::DocumentType:
      return Failure{"The workbook is refused: " + part + " carries a document type declaration."};
    case Halt::Namespaces:
      return Failure{"The workbook is refused: " + part + " declares more than " +
                     std::to_string(MaxNamespacesInScope) + " namespaces at once."};
    case Halt::None: break;
  }
  if (state.guard.Failed()) return Failure{state.guard.Failure()};
  const std::string damaged = "The workbook is damaged: " + part;
  switch (state.firstError) {
    case XML_ERR_DOCUMENT_EMPTY:
      // Blanks, declarations and comments alone hold nothing.
      if (!state.sawElement) return {};
      break;
    case XML_ERR_DOCUMENT_END:
      // Said both of a part cut short and of anything after its last element.
      if (state.inEpilogue) break;
      [[fallthrough]];
    case XML_ERR_TAG_NOT_FINISHED:
    case XML_ERR_TAG_NAME_MISMATCH:
    case XML_ERR_LTSLASH_REQUIRED:
    case XML_ERR_GT_REQUIRED: return Failure{damaged + " ends early."};
    case XML_ERR_UNDECLARED_ENTITY:
    case XML_ERR_ENTITYREF_NO_NAME:
    case XML_ERR_ENTITYREF_SEMICOL_MISSING:
    case XML_ERR_INVALID_CHARREF:
    case XML_ERR_INVALID_DEC_CHARREF:
    case XML_ERR_INVALID_HEX_CHARREF: return Failure{damaged + " holds an unknown entity."};
    case XML_ERR_NO_MEMORY: return Failure{"Out of memory reading " + part + "."};
    default: break;
  }
  if (state.firstMessage.empty()) return Failure{damaged + " cannot be read as XML."};
  return Failure{damaged + " is not well-formed XML (" + state.firstMessage + ")."};
}

}  // namespace

std::string_view XmlAttributes::Ampersands(std::string_view value) const {
  constexpr std::string_view Escaped = "&#38;";
  decoded_.clear();
  for (std::size_t at = 0;;) {
    const std::size_t next = value.find(Escaped, at);
    decoded_.append(value.substr(at, next - at));
    if (next == std::string_view::npos) return decoded_;
    decoded_ += '&';
    at = next + Escaped.size();
  }
}

Result<void> ParseXmlPart(ByteSource& source, const std::string& part, XmlContentHandler& handler) {
  static std::once_flag initialised;
  std::call_once(initialised, [] { xmlInitParser(); });
  xmlSAXHandler sax{};
  sax.initialized = XML_SAX2_MAGIC;
  sax.startElementNs = &OnStart;
  sax.endElementNs = &OnEnd;
  // Blanks are text like any other.
  sax.characters = &OnText;
  sax.ignorableWhitespace = &OnText;
  sax.internalSubset = &OnDocumentType;
  sax.serror = &OnError;
  ParseState state(source, part, handler);
  const std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> parser(
      xmlCreateIOParserCtxt(&sax, &state, &Read, &Close, &state, XML_CHAR_ENCODING_NONE), &xmlFreeParserCtxt);
  if (!parser) return Stopped(state, part);
  state.parser = parser.get();
  xmlCtxtUseOptions(parser.get(), ParserOptions);
  const bool parsed = xmlParseDocument(parser.get()) == 0 && parser->wellFormed;
  if (parsed && state.halt == Halt::None && !state.guard.Failed()) return {};
  return Stopped(state, part);
}

}  // namespace tarvin
