#pragma once
// Writes page documents as PDF with cairo: one PDF page per page, in the
// document's paper size, drawn in millimetres and embedded fonts.
#include "engine/print/page_document.h"

namespace platform {

class CairoPdfWriter final : public engine::DocumentWriter {
  public:
    bool Write(const engine::PageDocument& document, const std::string& path,
               std::string& error) override;
};

}  // namespace platform
