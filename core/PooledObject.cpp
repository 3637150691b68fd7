/*
 * Tells GameManager, if there is one, to forget a destroyed object.
 */
#include "core/PooledObject.h"

#include "core/GameManager.h"

void PooledObject::OnDestroy() {
    if (auto* gm = GameManager::Instance()) gm->ForgetPooled(&gameObject());
}
