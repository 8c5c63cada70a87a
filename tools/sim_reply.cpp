/*
 * Builds a simulated reply and plans when its bytes go out, but sends nothing itself: the caller
 * passes in the time and gets timed bursts back. Text from formatReply can go straight into
 * planReply, which may cut it at a line end. The two log formatters stand apart and share only
 * appendHex.
 */
#include "sim_reply.h"

namespace tamrelo::sim {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr char kHexDigits[] = "0123456789ABCDEF";

// Unsigned, so that both table indexes stay within 0 to 15: 0xE9 gives 14 and 9, "E9".
void appendHex(std::string& out, unsigned char c) {
  out.push_back(kHexDigits[c >> 4]);
  out.push_back(kHexDigits[c & 0x0F]);
}

// Where the lines of the first burst end: after half of the lines, rounded up.
std::size_t splitPoint(const std::string& reply) {
  std::vector<std::size_t> lineEnds;
  for (std::size_t at = reply.find(kLineEnd); at != std::string::npos; at = reply.find(kLineEnd, at + 2)) {
    lineEnds.push_back(at + kLineEnd.size());
  }
  // With no line end the cut is by bytes, rounded down: 5 bytes split 2 and 3.
  if (lineEnds.empty()) return reply.size() / 2;
  // Three lines give index 1, a cut after the second; a single line gives index 0, its own end.
  return lineEnds[(lineEnds.size() + 1) / 2 - 1];
}

}  // namespace

std::string formatReply(const std::vector<int>& values) {
  std::string out;
  for (int v : values) {
    out += std::to_string(v);
    out += kLineEnd;
  }
  return out;
}

std::vector<Burst> planReply(const std::string& reply, const Options& options, TimePoint now) {
  if (options.noReply) return {};
  const TimePoint first = now + options.replyDelay;
  if (!options.splitGap) return {Burst{first, options.garbage + reply}};
  const std::size_t cut = splitPoint(reply);
  // The cut was measured without the garbage, so garbage never shifts it.
  return {Burst{first, options.garbage + reply.substr(0, cut)},
          Burst{first + *options.splitGap, reply.substr(cut)}};
}

std::string printable(std::string_view bytes) {
  std::string out;
  for (char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (ch == '\r') {
      out += "\\r";
    } else if (ch == '\n') {
      out += "\\n";
    } else if (ch == '\\') {
      // Doubling keeps a backslash followed by "r" in the data distinct from a real CR.
      out += "\\\\";
    } else if (c >= 0x20 && c < 0x7F) {
      out.push_back(ch);
    } else {
      out += "\\x";
      appendHex(out, c);
    }
  }
  return out;
}

std::string hex(std::string_view bytes) {
  std::string out;
  for (char ch : bytes) {
    if (!out.empty()) out.push_back(' ');
    appendHex(out, static_cast<unsigned char>(ch));
  }
  return out;
}

}  // namespace tamrelo::sim
