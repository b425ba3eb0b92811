#pragma once
// The six short ways to the main objects. The types live in higher layers (gameplay, ui, services)
// or in core/data, so they are only declared here; each accessor is a template whose default
// argument is that type, so it is resolved where it is called, where the caller has included the
// type's header.
//
// Inside a class deriving from _BaseBehaviour the accessor `Game()` hides the record type's name:
// write `Zorvo::Game` for the type there.
#include "core/base/Controllers.h"
#include "core/base/Pool.h"

namespace Zorvo {

class ServicesController;
class Game;
class GamePlayGroup;
class PlayerSecret;
class UIGroup;
class GameConfig;

struct MainAccess {
    template <class T = Zorvo::ServicesController>
    static T* Services() {
        return Controllers::Get<T>();
    }
    // Always a record: a default one on first use.
    template <class T = Zorvo::Game>
    static T* Game() {
        return Pool::Get<T>();
    }
    template <class T = Zorvo::GamePlayGroup>
    static T* GamePlay() {
        return Pool::Get<T>();
    }
    template <class T = Zorvo::PlayerSecret>
    static T* PlayerData() {
        return Pool::Get<T>();
    }
    template <class T = Zorvo::UIGroup>
    static T* UI() {
        return Pool::Get<T>();
    }
    template <class T = Zorvo::GameConfig>
    static T* Config() {
        return Pool::Get<T>();
    }
};

}  // namespace Zorvo
