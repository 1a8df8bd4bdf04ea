// The mass-storage logger's answers over arbitrary bytes: its configuration
// block, its data packets and the INQUIRY that confirms it.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "LoggerInView.h"
#include "core/families/pdf_data/PdfDataConfigBlock.h"
#include "core/families/pdf_data/PdfDataFrame.h"
#include "core/families/pdf_data/PdfDataPacket.h"
#include "core/link/ScsiInquiry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvin;
  fuzz::FuzzInput in(data, size);
  const std::uint8_t choice = in.Byte();
  const std::uint16_t asked = static_cast<std::uint16_t>(in.Byte() | (in.Byte() << 8));
  const std::span<const std::uint8_t> bytes = in.Rest();
  switch (choice % 3) {
    case 0: (void)DecodePdfDataConfig(fuzz::SharedState(), bytes); break;
    case 1: {
      PdfDataPacket packet;
      (void)DecodePdfDataPacket(bytes, asked, packet);
      break;
    }
    default: (void)InquiryMatches(bytes, PdfDataIdentity); break;
  }
  return 0;
}
