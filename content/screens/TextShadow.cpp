/*
 * Copies the source label's text to its shadow when they differ; a missing label is skipped.
 */
#include "content/screens/TextShadow.h"

namespace heist::content::screens {

void TextShadow::LateUpdate() {
    auto* source = Source.Get();
    auto* shadow = Shadow.Get();
    if (source && shadow && shadow->GetText() != source->GetText()) shadow->SetText(source->GetText());
}

} // namespace heist::content::screens
