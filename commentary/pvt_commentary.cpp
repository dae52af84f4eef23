// The private commentary classes keep their definitions one file each: pvt_commentary1.cpp
// (action), pvt_commentary2.cpp (round flow) and pvt_commentary3.cpp (dramatic moments).
#include "commentary/pvt_commentary.h"
