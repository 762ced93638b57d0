/*
 * Names four ways a camera can move, with fixed numeric values.
 */
#pragma once

namespace Modules::Framework::Camera {

enum class CameraMode { FreeMove = 0, FollowTarget = 1, MoveToTarget = 2, MoveToTargetPosition = 3 };

}  // namespace Modules::Framework::Camera
