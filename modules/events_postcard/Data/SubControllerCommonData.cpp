/*
 * Compiles the shared list handling once for the postcard traits, for other units to link.
 */
#include "modules/events_postcard/Data/SubControllerCommonData.hpp"

template class events_core::SubControllerCommonDataBase<events_postcard::PostcardCommonDataTraits>;
