/*
 * Instantiates the shared common-data base once for the map event's traits.
 */
#include "modules/events_map/MapSimple/Controller/SubControllerCommonData.hpp"

template class events_core::SubControllerCommonDataBase<events_map::MapSimpleCommonDataTraits>;
