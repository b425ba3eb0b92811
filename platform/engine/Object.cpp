/*
 * Gives each new object the next id and its own life token.
 */
#include "platform/engine/Object.h"

namespace engine {

static int s_nextInstanceId = 1;

Object::Object() : m_life(std::make_shared<const int>(0)), m_id(s_nextInstanceId++) {}

}  // namespace engine
