/*
 * Two tables, built on first call and returned by reference, that tie a record's fields to slots:
 * one by place, the other by name.
 */
#include "struct_apis.h"

// setByPlace pairs item i of a list with entry i, so in `{VK_TRUE, X}` X goes to ColourSource.
const std::vector<int>& blendFieldOrder() {
    static const std::vector<int> order = {
        structSlot(Slot::Enable),      structSlot(Slot::ColourSource),     structSlot(Slot::ColourDestination),
        structSlot(Slot::ColourOp),    structSlot(Slot::AlphaSource),      structSlot(Slot::AlphaDestination),
        structSlot(Slot::AlphaOp),     structSlot(Slot::WriteMask)};
    return order;
}

// Looked up by name, so the order of entries is free.
const std::vector<Field>& direct3dFields() {
    static const std::vector<Field> fields = {
        {"BlendEnable", Slot::Enable},        {"SrcBlend", Slot::ColourSource},
        {"DestBlend", Slot::ColourDestination}, {"BlendOp", Slot::ColourOp},
        {"SrcBlendAlpha", Slot::AlphaSource},   {"DestBlendAlpha", Slot::AlphaDestination},
        {"BlendOpAlpha", Slot::AlphaOp},        {"RenderTargetWriteMask", Slot::WriteMask},
        {"LogicOpEnable", Slot::LogicOpEnable}, {"LogicOp", Slot::LogicOp},
        {"BlendFactor", Slot::Constants}};
    return fields;
}
