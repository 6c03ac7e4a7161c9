// The instance-transport switch: while it is on, invitations of activities marked for it are refused
// inside instance maps. The daily assistant keeps it in the character profile ("InstanceTransportEnable").
#pragma once

extern bool InstanceTransportEnabled;
