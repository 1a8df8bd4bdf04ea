#include "core/families/pdf_data/PdfDataProfile.h"

#include "core/families/FamilyCapabilities.h"
#include "core/families/pdf_data/PdfDataPane.h"

namespace tarvin {
FamilyProfile PdfDataProfile() {
  return {.family = Family::PdfData,
          .setupPane = PdfDataSetupPane,
          .makeSetupPane = MakeSetupPane<PdfDataPane>,
          .supports = DeleteOnly};
}

}  // namespace tarvin
