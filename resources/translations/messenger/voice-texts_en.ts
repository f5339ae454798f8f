<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ChatParticipantTreeChild</name>
    <message>
        <source>Do you want to give
your speak ability to other?</source>
        <translation>Do you want to pass your turn
to speak to someone else?</translation>
    </message>
    <message>
        <source>Give speak ability</source>
        <translation>Pass the Turn to Speak</translation>
    </message>
    <message>
        <source>Do you want to resign the speak ability?</source>
        <translation>Do you want to give up
your turn to speak?</translation>
    </message>
    <message>
        <source>Resign speack ability</source>
        <translation>Give Up Turn to Speak</translation>
    </message>
</context>
<context>
    <name>ChatVoice</name>
    <message>
        <source>Currently, You have the Speak ability.
Would you like to close voice chat?</source>
        <translation>You currently have the turn to speak.
Do you want to leave the voice chat?</translation>
    </message>
    <message>
        <source>Would you like to close voice chat?</source>
        <translation>Do you want to leave the voice chat?</translation>
    </message>
    <message>
        <source>Voice chatting close</source>
        <translation>Leave Voice Chat</translation>
    </message>
    <message>
        <source>A voice chat is already progressing
 in other chatting room.</source>
        <translation>A voice chat is already running
in another chat room.</translation>
    </message>
    <message>
        <source>Voice chatting duplicated excute</source>
        <translation>Voice Chat Already Running</translation>
    </message>
    <message>
        <source>The Voice server information has not set, yet.
Please, reopen this chat room after a while.</source>
        <translation>The voice server is not known yet.
Please reopen this chat room in a moment.</translation>
    </message>
    <message>
        <source>If Chatting room is closed,
 current voice chat will be closed as well.
</source>
        <translation>Closing this chat room
will also end the current voice chat.
</translation>
    </message>
    <message>
        <source>End chatting</source>
        <translation>Close Chat Room</translation>
    </message>
    <message>
        <source>Voice chatting start.</source>
        <translation>Voice chat started.</translation>
    </message>
    <message>
        <source>%1 have speak right.</source>
        <translation>%1 now has the turn to speak.</translation>
    </message>
    <message>
        <source>%1 don't have speak right.</source>
        <translation>%1 no longer has the turn to speak.</translation>
    </message>
    <message>
        <source>A Voice Chat error has occured during login. code = %1</source>
        <translation>Voice chat could not sign in. (Error %1)</translation>
    </message>
    <message>
        <source>To say mandating the maximum limit of 12.</source>
        <translation>At most 12 people can speak
at the same time.</translation>
    </message>
    <message>
        <source>Speaker max limite</source>
        <translation>Speaker Limit Reached</translation>
    </message>
    <message>
        <source>A Voice Chat error has occured. code = %1</source>
        <translation>A voice chat error occurred. (Error %1)</translation>
    </message>
    <message>
        <source>VoiceChat has disconnected because of duplication login in other place. code = %1</source>
        <translation>Voice chat was disconnected because you signed in somewhere else. (Error %1)</translation>
    </message>
    <message>
        <source>VoiceChat has disconnected.
Disconnect code =  %1</source>
        <translation>Voice chat was disconnected.
(Error %1)</translation>
    </message>
    <message>
        <source>Voice chatting end.</source>
        <translation>Voice chat ended.</translation>
    </message>
</context>
<context>
    <name>VoiceSetting</name>
    <message>
        <source>No Device</source>
        <translation>No device</translation>
    </message>
    <message>
        <source>Would you like to change device?</source>
        <translation>Do you want to change the device?</translation>
    </message>
    <message>
        <source>change</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>not used</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>used</source>
        <translation>On</translation>
    </message>
    <message>
        <source>MICROPHONE MUTE FEATURE USE</source>
        <translation>PUSH TO TALK</translation>
    </message>
    <message>
        <source>SPEAKER PERSONNEL LIMITED</source>
        <translation>SPEAKER LIMIT</translation>
    </message>
    <message>
        <source>Speaking personnel will be limited to a maximum of 12 people.</source>
        <translation>At most 12 people can speak at the same time.</translation>
    </message>
</context>
<context>
    <name>VoiceWizard</name>
    <message>
        <source>Using the Audio Wizard please make sure it works properly with speakers and a microphone.</source>
        <translation>Use the Audio Wizard to make sure your speakers and microphone work properly.</translation>
    </message>
    <message>
        <source>Audio Wizard before the start checklist.</source>
        <translation>Before you start the Audio Wizard</translation>
    </message>
    <message>
        <source>1. Please close all audio programs( music, videos, recordings).</source>
        <translation>1. Close all audio programs (music, video, recording).</translation>
    </message>
    <message>
        <source>2. Microphone, please make sure tha your speakers are properly connected to the PC chassis.</source>
        <translation>2. Make sure your microphone and speakers are properly connected to the PC.</translation>
    </message>
</context>
<context>
    <name>VoiceWizardMic</name>
    <message>
        <source>Select microphones and toher audio input device for using Voice chat.</source>
        <translation>Select the microphone or other audio input device for voice chat.</translation>
    </message>
    <message>
        <source>To ensure good sound volume or input device status.</source>
        <translation>Check the volume and the input device status.</translation>
    </message>
    <message>
        <source>Gage</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Microphone Setting Check list</source>
        <translation>Microphone checklist</translation>
    </message>
    <message>
        <source>If more than one microphone device, select the microphone above the device the 'microphone unit Select'.</source>
        <translation>If you have more than one microphone, pick the one you use in the list above.</translation>
    </message>
    <message>
        <source>Please check whether the volume is low or muted state.</source>
        <translation>Check that the volume is not too low or muted.</translation>
    </message>
    <message>
        <source>Please ensure that microphone deivce is connected.</source>
        <translation>Make sure the microphone is connected.</translation>
    </message>
</context>
<context>
    <name>VoiceWizardSetting</name>
    <message>
        <source>AUDIO WIZARD EXIT</source>
        <translation>EXIT AUDIO WIZARD</translation>
    </message>
</context>
<context>
    <name>VoiceWizardSpeaker</name>
    <message>
        <source>Speakers, headsets and other audio output device selection.</source>
        <translation>Select the speakers, headset or other audio output device.</translation>
    </message>
    <message>
        <source>Click the Speaker Test button, volume control and speakers, whether work, listen to the sound.</source>
        <translation>Click Speaker Test and listen to check that the speakers and volume work.</translation>
    </message>
    <message>
        <source>Speaker Setting Check list</source>
        <translation>Speaker checklist</translation>
    </message>
    <message>
        <source>Please ensure connected to the PC speakers Headsets.</source>
        <translation>Make sure your speakers or headset are connected to the PC.</translation>
    </message>
    <message>
        <source>Please check whether the volume is low or muted state.</source>
        <translation>Check that the volume is not too low or muted.</translation>
    </message>
    <message>
        <source>If more than one speaker system, re-select the speackers of headset you're using 'the speaker device select'.</source>
        <translation>If you have more than one speaker device, pick the speakers or headset you use in the list above.</translation>
    </message>
</context>
</TS>
