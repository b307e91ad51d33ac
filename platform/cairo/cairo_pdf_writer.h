#pragma once
// Writes page documents as PDF with cairo: one PDF page per page, in the
// document's paper size, drawn in millimetres, with the given fonts embedded.
#include <string>

#include "engine/print/page_document.h"

namespace platform {

// TrueType files for the documents' texts.
struct PdfFonts {
    std::string regular;
    std::string bold;
};

class CairoPdfWriter final : public engine::DocumentWriter {
  public:
    explicit CairoPdfWriter(PdfFonts fonts) : fonts_(std::move(fonts)) {}

    // Main thread only: the loaded fonts are shared by every writer.
    bool Write(const engine::PageDocument& document, const std::string& path,
               std::string& error) override;

  private:
    PdfFonts fonts_;
};

}  // namespace platform
