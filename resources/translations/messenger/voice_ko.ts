<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context>
    <name>ChatParticipantTreeChild</name>
    <message>
        <source>Do you want to give
your speak ability to other?</source>
        <translation>다른 사람에게
발언권을 넘기시겠습니까?</translation>
    </message>
    <message>
        <source>Give speak ability</source>
        <translation>발언권 넘기기</translation>
    </message>
    <message>
        <source>Do you want to resign the speak ability?</source>
        <translation>발언권을 내려놓으시겠습니까?</translation>
    </message>
    <message>
        <source>Resign speack ability</source>
        <translation>발언권 내려놓기</translation>
    </message>
</context>
<context>
    <name>ChatVoice</name>
    <message>
        <source>Voice chat is not available on this computer.</source>
        <translation>이 컴퓨터에서는 음성 채팅을 사용할 수 없습니다.</translation>
    </message>
    <message>
        <source>Currently, You have the Speak ability.
Would you like to close voice chat?</source>
        <translation>현재 발언권을 가지고 있습니다.
음성 채팅을 종료하시겠습니까?</translation>
    </message>
    <message>
        <source>Would you like to close voice chat?</source>
        <translation>음성 채팅을 종료하시겠습니까?</translation>
    </message>
    <message>
        <source>Voice chatting close</source>
        <translation>음성 채팅 종료</translation>
    </message>
    <message>
        <source>A voice chat is already progressing
 in other chatting room.</source>
        <translation>다른 대화방에서 이미
음성 채팅이 진행 중입니다.</translation>
    </message>
    <message>
        <source>Voice chatting duplicated excute</source>
        <translation>음성 채팅 중복 실행</translation>
    </message>
    <message>
        <source>The Voice server information has not set, yet.
Please, reopen this chat room after a while.</source>
        <translation>음성 서버 정보가 아직 설정되지 않았습니다.
잠시 후 대화방을 다시 열어 주세요.</translation>
    </message>
    <message>
        <source>If Chatting room is closed,
 current voice chat will be closed as well.
</source>
        <translation>대화방을 닫으면
진행 중인 음성 채팅도 함께 종료됩니다.
</translation>
    </message>
    <message>
        <source>End chatting</source>
        <translation>대화 종료</translation>
    </message>
    <message>
        <source>Voice chatting start.</source>
        <translation>음성 채팅을 시작합니다.</translation>
    </message>
    <message>
        <source>%1 have speak right.</source>
        <translation>%1 님이 발언권을 얻었습니다.</translation>
    </message>
    <message>
        <source>%1 don&apos;t have speak right.</source>
        <translation>%1 님의 발언권이 해제되었습니다.</translation>
    </message>
    <message>
        <source>A Voice Chat error has occured during login. code = %1</source>
        <translation>음성 채팅 로그인 중 오류가 발생했습니다. 코드 = %1</translation>
    </message>
    <message>
        <source>To say mandating the maximum limit of 12.</source>
        <translation>발언 인원은 최대 12명으로 제한됩니다.</translation>
    </message>
    <message>
        <source>Speaker max limite</source>
        <translation>발언 인원 초과</translation>
    </message>
    <message>
        <source>A Voice Chat error has occured. code = %1</source>
        <translation>음성 채팅 오류가 발생했습니다. 코드 = %1</translation>
    </message>
    <message>
        <source>VoiceChat has disconnected because of duplication login in other place. code = %1</source>
        <translation>다른 곳에서 중복 로그인하여 음성 채팅 연결이 끊어졌습니다. 코드 = %1</translation>
    </message>
    <message>
        <source>VoiceChat has disconnected.
Disconnect code =  %1</source>
        <translation>음성 채팅 연결이 끊어졌습니다.
연결 종료 코드 =  %1</translation>
    </message>
    <message>
        <source>Voice chatting end.</source>
        <translation>음성 채팅을 종료합니다.</translation>
    </message>
</context>
<context>
    <name>VoiceSetting</name>
    <message>
        <source>No Device</source>
        <translation>장치 없음</translation>
    </message>
    <message>
        <source>change</source>
        <translation>변경</translation>
    </message>
    <message>
        <source>not used</source>
        <translation>사용 안 함</translation>
    </message>
    <message>
        <source>used</source>
        <translation>사용</translation>
    </message>
    <message>
        <source>START AUDIO WIZARD</source>
        <translation>오디오 마법사 시작</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>VOICE CHAT SETTINGS</source>
        <translation>음성 채팅 설정</translation>
    </message>
    <message>
        <source>VOICE</source>
        <translation>음성</translation>
    </message>
    <message>
        <source>Recording (audio input) device</source>
        <translation>녹음(오디오 입력) 장치</translation>
    </message>
    <message>
        <source>Microphone volume</source>
        <translation>마이크 음량</translation>
    </message>
    <message>
        <source>Speaker volume</source>
        <translation>스피커 음량</translation>
    </message>
    <message>
        <source>MICROPHONE MUTE FEATURE USE</source>
        <translation>눌러서 말하기</translation>
    </message>
    <message>
        <source>SPEAKER PERSONNEL LIMITED</source>
        <translation>발언 인원 제한</translation>
    </message>
    <message>
        <source>Speaking personnel will be limited to a maximum of 12 people.</source>
        <translation>발언 인원은 최대 12명으로 제한됩니다.</translation>
    </message>
    <message>
        <source>Would you like to change device?</source>
        <translation>장치를 변경하시겠습니까?</translation>
    </message>
</context>
<context>
    <name>VoiceWizard</name>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>START AUDIO WIZARD</source>
        <translation>오디오 마법사 시작</translation>
    </message>
    <message>
        <source>Using the Audio Wizard please make sure it works properly with speakers and a microphone.</source>
        <translation>오디오 마법사로 스피커와 마이크가 제대로 동작하는지 확인해 주세요.</translation>
    </message>
    <message>
        <source>Audio Wizard before the start checklist.</source>
        <translation>오디오 마법사 시작 전 확인 사항</translation>
    </message>
    <message>
        <source>1. Please close all audio programs( music, videos, recordings).</source>
        <translation>1. 음악, 동영상, 녹음 등 모든 오디오 프로그램을 종료해 주세요.</translation>
    </message>
    <message>
        <source>2. Microphone, please make sure tha your speakers are properly connected to the PC chassis.</source>
        <translation>2. 마이크와 스피커가 PC 본체에 제대로 연결되어 있는지 확인해 주세요.</translation>
    </message>
</context>
<context>
    <name>VoiceWizardMic</name>
    <message>
        <source>Change</source>
        <translation>변경</translation>
    </message>
    <message>
        <source>Select microphones and toher audio input device for using Voice chat.</source>
        <translation>음성 채팅에 사용할 마이크 등 오디오 입력 장치를 선택하세요.</translation>
    </message>
    <message>
        <source>To ensure good sound volume or input device status.</source>
        <translation>음량과 입력 장치 상태가 양호한지 확인하세요.</translation>
    </message>
    <message>
        <source>MICROPHONE</source>
        <translation>마이크</translation>
    </message>
    <message>
        <source>Master volume</source>
        <translation>마스터 음량</translation>
    </message>
    <message>
        <source>Gage</source>
        <translation>게이지</translation>
    </message>
    <message>
        <source>Microphone Setting Check list</source>
        <translation>마이크 설정 확인 사항</translation>
    </message>
    <message>
        <source>If more than one microphone device, select the microphone above the device the &apos;microphone unit Select&apos;.</source>
        <translation>마이크 장치가 여러 개라면 위 목록에서 사용할 마이크를 선택하세요.</translation>
    </message>
    <message>
        <source>Please check whether the volume is low or muted state.</source>
        <translation>음량이 너무 낮거나 음소거 상태인지 확인해 주세요.</translation>
    </message>
    <message>
        <source>Please ensure that microphone deivce is connected.</source>
        <translation>마이크 장치가 연결되어 있는지 확인해 주세요.</translation>
    </message>
</context>
<context>
    <name>VoiceWizardSetting</name>
    <message>
        <source>AUDIO WIZARD EXIT</source>
        <translation>오디오 마법사 종료</translation>
    </message>
    <message>
        <source>SPEAKER</source>
        <translation>스피커</translation>
    </message>
    <message>
        <source>MICROPHONE</source>
        <translation>마이크</translation>
    </message>
    <message>
        <source>AUDIO SETTINGS</source>
        <translation>오디오 설정</translation>
    </message>
</context>
<context>
    <name>VoiceWizardSpeaker</name>
    <message>
        <source>Change</source>
        <translation>변경</translation>
    </message>
    <message>
        <source>Speaker Test</source>
        <translation>스피커 테스트</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Speakers, headsets and other audio output device selection.</source>
        <translation>스피커, 헤드셋 등 오디오 출력 장치를 선택하세요.</translation>
    </message>
    <message>
        <source>Click the Speaker Test button, volume control and speakers, whether work, listen to the sound.</source>
        <translation>스피커 테스트 버튼을 눌러 소리를 들으며 음량 조절과 스피커가 동작하는지 확인하세요.</translation>
    </message>
    <message>
        <source>SPEAKERS</source>
        <translation>스피커</translation>
    </message>
    <message>
        <source>Master volume</source>
        <translation>마스터 음량</translation>
    </message>
    <message>
        <source>Wave volume</source>
        <translation>웨이브 음량</translation>
    </message>
    <message>
        <source>Speaker Setting Check list</source>
        <translation>스피커 설정 확인 사항</translation>
    </message>
    <message>
        <source>Please ensure connected to the PC speakers Headsets.</source>
        <translation>스피커나 헤드셋이 PC에 연결되어 있는지 확인해 주세요.</translation>
    </message>
    <message>
        <source>Please check whether the volume is low or muted state.</source>
        <translation>음량이 너무 낮거나 음소거 상태인지 확인해 주세요.</translation>
    </message>
    <message>
        <source>If more than one speaker system, re-select the speackers of headset you&apos;re using &apos;the speaker device select&apos;.</source>
        <translation>스피커 장치가 여러 개라면 위 목록에서 사용 중인 스피커나 헤드셋을 다시 선택하세요.</translation>
    </message>
</context>
</TS>
