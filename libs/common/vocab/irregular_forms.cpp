/*
 * Pairs enter through emplace, which leaves an existing key alone, and lookups search by
 * string_view without a temporary string.
 */
#include "vocab/irregular_forms.h"

void IrregularFormMap::Add(std::string_view form, std::string_view base) {
    forms_.emplace(std::string(form), std::string(base));
}

std::string IrregularFormMap::BaseForm(std::string_view word) const {
    auto it = forms_.find(word);
    if (it == forms_.end() || it->second == "be") return {};
    return it->second;
}
