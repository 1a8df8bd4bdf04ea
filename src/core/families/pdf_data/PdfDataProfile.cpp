/*
 * Builds the profile of the PDF-data family: it supplies its own setup pane and delete support,
 * and sets the handler to null.
 */
#include "core/families/pdf_data/PdfDataProfile.h"

#include "core/families/FamilyCapabilities.h"
#include "core/families/pdf_data/PdfDataPane.h"

namespace tarvin {
FamilyProfile PdfDataProfile() {
  FamilyProfile profile;
  profile.family = Family::PdfData;
  profile.handler = nullptr;
  profile.setupPane = Pane::SetupPdfData;
  profile.makeSetupPane = MakeSetupPane<PdfDataPane>;
  profile.supports = DeleteOnly;
  return profile;
}

}  // namespace tarvin
