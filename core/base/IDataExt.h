/*
 * Forwards free functions to MainAccess; the record argument only makes the call read as the
 * record's own and is never used, so every record reaches the same objects.
 */
#pragma once
// The main-object accessors offered on any record: IDataExt::PlayerData(*this) and so on.
#include "core/base/IData.h"
#include "core/base/MainAccess.h"

namespace Zorvo::IDataExt {

// Reads Controllers, not Pool, so it is null until something registers under T; nothing is made on
// demand.
template <class T = Zorvo::ServicesController>
T* Services(const IData&) {
    return MainAccess::Services<T>();
}
template <class T = Zorvo::Game>
T* Game(const IData&) {
    return MainAccess::Game<T>();
}
template <class T = Zorvo::GamePlayGroup>
T* GamePlay(const IData&) {
    return MainAccess::GamePlay<T>();
}
template <class T = Zorvo::PlayerSecret>
T* PlayerData(const IData&) {
    return MainAccess::PlayerData<T>();
}
template <class T = Zorvo::UIGroup>
T* UI(const IData&) {
    return MainAccess::UI<T>();
}
template <class T = Zorvo::GameConfig>
T* Config(const IData&) {
    return MainAccess::Config<T>();
}

}  // namespace Zorvo::IDataExt
