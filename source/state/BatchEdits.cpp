#include "processor/PluginProcessor.h"

void VellicorAudioProcessor::randomiseEffectParameters() {}
void VellicorAudioProcessor::randomiseLfoTiming (bool) {}
void VellicorAudioProcessor::randomiseWanderTiming (bool) {}
void VellicorAudioProcessor::randomiseMatrixAssignments() {}
void VellicorAudioProcessor::randomiseLfoShapeAndTiming (int) {}
void VellicorAudioProcessor::randomiseWanderTimingFor (int) {}
void VellicorAudioProcessor::requestOrderSwap() {}
void VellicorAudioProcessor::resetToInit() {}
void VellicorAudioProcessor::enableMatrixRow (int) {}
void VellicorAudioProcessor::randomiseAll() {}
void VellicorAudioProcessor::scrambleMatrixRoutes() {}
void VellicorAudioProcessor::randomiseMatrixContiguous() {}
