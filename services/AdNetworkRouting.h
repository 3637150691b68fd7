#pragma once
// How the root object's ad requests reach the two network wrappers (its scene links call
// these). Each returns false when its wrapper does not exist, so the request counts as failed.
bool ShowFirstNetworkAd();
bool ShowSecondNetworkAd();

// The end of the broadcast loop's frame: the reports the networks raised off the main thread
// run, then the first network's reward flag becomes a success, then a skip flag of either
// network drops the pending reward. At most one of each per frame, and the reward always
// before the skip.
void HandOverAdResults();
