<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context>
    <name>AgreementDialog</name>
    <message>
        <source>terms of use</source>
        <translation>이용약관</translation>
    </message>
    <message>
        <source>agree terms of use</source>
        <translation>이용약관에 동의합니다</translation>
    </message>
    <message>
        <source>provide informaion agreement</source>
        <translation>개인정보 제공 동의</translation>
    </message>
    <message>
        <source>agree provide informaion</source>
        <translation>개인정보 제공에 동의합니다</translation>
    </message>
    <message>
        <source>provide informaion rule</source>
        <translation>개인정보 처리방침</translation>
    </message>
    <message>
        <source>agree provide information rule</source>
        <translation>개인정보 처리방침에 동의합니다</translation>
    </message>
    <message>
        <source>Agree</source>
        <translation>동의</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Arial</source>
        <translation>Noto Sans CJK KR</translation>
    </message>
    <message>
        <source>Terms of use agreement</source>
        <translation>이용약관 동의</translation>
    </message>
    <message>
        <source>Terms of use and provide information agreement</source>
        <translation>이용약관 및 개인정보 제공 동의</translation>
    </message>
    <message>
        <source>Need to agree for play %1.</source>
        <translation>%1을(를) 플레이하려면 약관에 동의해야 합니다.</translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>Arial</source>
        <translation>Noto Sans CJK KR</translation>
    </message>
    <message>
        <source>Select location type</source>
        <translation>접속 환경 선택</translation>
    </message>
    <message>
        <source>Please select your network location type in order to protect your QUARN account. If you are using a public PC, you can&apos;t use the &quot;Keep me signed in&quot; option</source>
        <translation>QUARN 계정을 보호하기 위해 접속 환경을 선택해 주세요. 공용 PC에서는 &quot;로그인 상태 유지&quot;를 사용할 수 없습니다.</translation>
    </message>
    <message>
        <source>private PC</source>
        <translation>개인 PC</translation>
    </message>
    <message>
        <source>public PC</source>
        <translation>공용 PC</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>불러오는 중</translation>
    </message>
    <message>
        <source>TIRN7</source>
        <translation>QUARN</translation>
    </message>
    <message>
        <source>config is not valid.</source>
        <translation>설정을 불러올 수 없습니다.</translation>
    </message>
    <message>
        <source>Failed to Login.</source>
        <translation>로그인하지 못했습니다.</translation>
    </message>
    <message>
        <source>Another user logged in.
Retry after logout.</source>
        <translation>다른 사용자가 로그인해 있습니다.
로그아웃한 뒤 다시 시도해 주세요.</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>The link could not sign in. You are still signed in.</source>
        <translation>이 링크로 로그인하지 못했습니다. 지금 계정으로 계속 로그인되어 있습니다.</translation>
    </message>
    <message>
        <source>Duplicated Login</source>
        <translation>중복 로그인</translation>
    </message>
    <message>
        <source>Current ID is already logged in.</source>
        <translation>이 아이디는 이미 로그인되어 있습니다.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Customer Center</source>
        <translation>고객센터</translation>
    </message>
    <message>
        <source>Login fail</source>
        <translation>로그인 실패</translation>
    </message>
    <message>
        <source>There is no quarn subscription information.
Agree to Terms, please login again.</source>
        <translation>QUARN 가입 정보가 없습니다.
약관에 동의한 뒤 다시 로그인해 주세요.</translation>
    </message>
    <message>
        <source>Sign up with your %1 account</source>
        <translation>%1 계정으로 가입하기</translation>
    </message>
    <message>
        <source>Sleep account.</source>
        <translation>휴면 계정입니다.</translation>
    </message>
    <message>
        <source>The account was blocked. Please confirm the sanction history.</source>
        <translation>이용이 제한된 계정입니다. 제재 내역을 확인해 주세요.</translation>
    </message>
    <message>
        <source>ID protection</source>
        <translation>아이디 보호</translation>
    </message>
    <message>
        <source>You have entered the incorrect password more than 10 times. Please deactivate the ID protection and try again</source>
        <translation>비밀번호를 10회 이상 잘못 입력했습니다. 아이디 보호를 해제한 뒤 다시 시도해 주세요.</translation>
    </message>
    <message>
        <source>Deactivate Protection</source>
        <translation>보호 해제</translation>
    </message>
    <message>
        <source>This IP address is not allowed for access.</source>
        <translation>이 IP 주소에서는 접속할 수 없습니다.</translation>
    </message>
    <message>
        <source>This country is not allowed an access.</source>
        <translation>이 국가에서는 접속할 수 없습니다.</translation>
    </message>
    <message>
        <source>Failed to get right to login.
Please Retry.</source>
        <translation>로그인 권한을 받지 못했습니다.
다시 시도해 주세요.</translation>
    </message>
    <message>
        <source>Email verification is required.</source>
        <translation>이메일 인증이 필요합니다.</translation>
    </message>
    <message>
        <source>EMail verification</source>
        <translation>이메일 인증</translation>
    </message>
    <message>
        <source>Your ID is now proceeding withdraw of the membership.</source>
        <translation>이 아이디는 회원 탈퇴가 진행 중입니다.</translation>
    </message>
    <message>
        <source>QUARN Mobile not change password.</source>
        <translation>QUARN 모바일 계정의 비밀번호가 아직 설정되지 않았습니다.</translation>
    </message>
    <message>
        <source>Not agree to term.</source>
        <translation>약관에 동의하지 않았습니다.</translation>
    </message>
    <message>
        <source>Authentication failed.</source>
        <translation>인증에 실패했습니다.</translation>
    </message>
    <message>
        <source>Invalid OTP number.</source>
        <translation>OTP 번호가 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>Expiration of OTP Session.</source>
        <translation>OTP 세션 만료</translation>
    </message>
    <message>
        <source>OTP session is expired.</source>
        <translation>OTP 세션이 만료되었습니다.</translation>
    </message>
    <message>
        <source>Network Error</source>
        <translation>네트워크 오류</translation>
    </message>
    <message>
        <source>Failed to connect. Check the network connection.</source>
        <translation>연결하지 못했습니다. 네트워크 연결을 확인해 주세요.</translation>
    </message>
    <message>
        <source>The server&apos;s answer did not open a session.</source>
        <translation>서버의 응답으로 세션을 열지 못했습니다.</translation>
    </message>
    <message>
        <source>This link belongs to another member.</source>
        <translation>다른 회원의 링크입니다.</translation>
    </message>
    <message>
        <source>Please check your ID or password.</source>
        <translation>아이디 또는 비밀번호를 확인해 주세요.</translation>
    </message>
    <message>
        <source>The server could not be verified.</source>
        <translation>서버를 확인할 수 없습니다.</translation>
    </message>
    <message>
        <source>Application: %1
Environment: %2</source>
        <translation>애플리케이션: %1
환경: %2</translation>
    </message>
</context>
<context>
    <name>ConclusionPage</name>
    <message>
        <source>Cancel install</source>
        <translation>설치 취소</translation>
    </message>
    <message>
        <source>Installation finished.</source>
        <translation>설치가 끝났습니다.</translation>
    </message>
    <message>
        <source>Preparing</source>
        <translation>준비 중</translation>
    </message>
    <message>
        <source>Installing game</source>
        <translation>게임 설치 중</translation>
    </message>
    <message>
        <source>Downloading game from QUARN.</source>
        <translation>QUARN에서 게임을 내려받고 있습니다.</translation>
    </message>
    <message>
        <source>If the installation is interrupted by client shutdown, you can resume the installation by specifying the same folder at the next installation.</source>
        <translation>클라이언트를 종료해 설치가 중단되어도, 다음 설치 때 같은 폴더를 지정하면 이어서 설치할 수 있습니다.</translation>
    </message>
    <message>
        <source>This installation will be automatically suspended when you start another game.</source>
        <translation>다른 게임을 시작하면 이 설치는 자동으로 일시 정지됩니다.</translation>
    </message>
    <message>
        <source>Enjoy various contents on QUARN while you wait for the download to complete.</source>
        <translation>다운로드가 끝나는 동안 QUARN의 다양한 콘텐츠를 즐겨 보세요.</translation>
    </message>
</context>
<context>
    <name>ConfigDialog</name>
    <message>
        <source>Config</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>Save Changes and Exit</source>
        <translation>저장하고 닫기</translation>
    </message>
    <message>
        <source>Discard Changes and Exit</source>
        <translation>저장하지 않고 닫기</translation>
    </message>
    <message>
        <source>General</source>
        <translation>일반</translation>
    </message>
    <message>
        <source>General Configurations</source>
        <translation>일반 설정</translation>
    </message>
    <message>
        <source>Notification</source>
        <translation>알림</translation>
    </message>
    <message>
        <source>Nofitication Configurations</source>
        <translation>알림 설정</translation>
    </message>
</context>
<context>
    <name>ConfigPageGeneral</name>
    <message>
        <source>English</source>
        <translation>영어</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>한국어</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>언어</translation>
    </message>
    <message>
        <source>select language for TIRN7</source>
        <translation>QUARN에서 사용할 언어를 선택합니다</translation>
    </message>
    <message>
        <source>Auto Startup</source>
        <translation>자동 실행</translation>
    </message>
    <message>
        <source>Launch Tirn7 when system starts</source>
        <translation>컴퓨터를 켤 때 QUARN 실행</translation>
    </message>
    <message>
        <source>select connection type for TIRN7</source>
        <translation>QUARN의 접속 환경을 선택합니다</translation>
    </message>
    <message>
        <source>using public-pc may cause security problem</source>
        <translation>공용 PC를 사용하면 보안 문제가 생길 수 있습니다</translation>
    </message>
    <message>
        <source>Connection Type</source>
        <translation>접속 환경</translation>
    </message>
    <message>
        <source>Private PC</source>
        <translation>개인 PC</translation>
    </message>
    <message>
        <source>Public PC</source>
        <translation>공용 PC</translation>
    </message>
    <message>
        <source>Auto Login</source>
        <translation>자동 로그인</translation>
    </message>
    <message>
        <source>Save ID</source>
        <translation>아이디 저장</translation>
    </message>
    <message>
        <source>Auto login when launch</source>
        <translation>실행할 때 자동 로그인</translation>
    </message>
    <message>
        <source>manage folder for TIRN7</source>
        <translation>QUARN의 게임 폴더를 관리합니다</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>다운로드</translation>
    </message>
    <message>
        <source>My Game Folder</source>
        <translation>내 게임 폴더</translation>
    </message>
    <message>
        <source>You need to restart QUARN to apply these changes. Do you want to exit now?</source>
        <translation>변경 사항을 적용하려면 QUARN을 다시 시작해야 합니다. 지금 종료하시겠습니까?</translation>
    </message>
    <message>
        <source>You can&apos;t change Auto Login configs.&lt;br&gt;You logged in with Web-Login information.</source>
        <translation>자동 로그인 설정은 바꿀 수 없습니다.&lt;br&gt;웹 로그인 정보로 로그인했습니다.</translation>
    </message>
</context>
<context>
    <name>ConfigPageNotification</name>
    <message>
        <source>Notification Sound</source>
        <translation>알림 소리</translation>
    </message>
    <message>
        <source>Sound when noti</source>
        <translation>알림이 오면 소리 내기</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>알림</translation>
    </message>
    <message>
        <source>Someone follow me</source>
        <translation>누군가 나를 구독할 때</translation>
    </message>
    <message>
        <source>Someone comment my post</source>
        <translation>누군가 내 글에 댓글을 달 때</translation>
    </message>
    <message>
        <source>Someone comment like at my post</source>
        <translation>누군가 내 글을 좋아할 때</translation>
    </message>
    <message>
        <source>Others share my posts</source>
        <translation>누군가 내 글을 공유할 때</translation>
    </message>
    <message>
        <source>Other tag me</source>
        <translation>누군가 나를 태그할 때</translation>
    </message>
    <message>
        <source>Receive friend request</source>
        <translation>친구 요청을 받을 때</translation>
    </message>
    <message>
        <source>When the friend request is accepted</source>
        <translation>친구 요청이 수락되었을 때</translation>
    </message>
    <message>
        <source>select notifications to receive</source>
        <translation>받을 알림을 선택합니다</translation>
    </message>
</context>
<context>
    <name>EulaPage</name>
    <message>
        <source>User License Agreement</source>
        <translation>사용권 계약</translation>
    </message>
    <message>
        <source>You need to accept the End User License Agreement for %1 setup. Please check the terms agreed will be installed, please proceed.</source>
        <translation>%1을(를) 설치하려면 최종 사용자 사용권 계약에 동의해야 합니다. 약관을 확인하고 동의하면 설치가 진행됩니다.</translation>
    </message>
</context>
<context>
    <name>GamePageContent</name>
    <message>
        <source>Version %1 installed, version %2 available</source>
        <translation>설치된 버전 %1, 새 버전 %2 있음</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>버전 %1</translation>
    </message>
    <message>
        <source>Latest version %1</source>
        <translation>최신 버전 %1</translation>
    </message>
</context>
<context>
    <name>InstallDetectorWidget</name>
    <message>
        <source>Installed</source>
        <translation>설치됨</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>설치</translation>
    </message>
</context>
<context>
    <name>InstallDialog</name>
    <message>
        <source>%1 Game Install</source>
        <translation>%1 게임 설치</translation>
    </message>
    <message>
        <source>agree</source>
        <translation>동의</translation>
    </message>
    <message>
        <source>Existing game update</source>
        <translation>기존 게임 업데이트</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Reinstall</source>
        <translation>다시 설치</translation>
    </message>
    <message>
        <source>next</source>
        <translation>다음</translation>
    </message>
    <message>
        <source>You may need to install requirement access to the game normally. 
Do you want to proceed?</source>
        <translation>게임을 정상적으로 실행하려면 필수 프로그램을 설치해야 할 수 있습니다.
계속하시겠습니까?</translation>
    </message>
    <message>
        <source>install</source>
        <translation>설치</translation>
    </message>
    <message>
        <source>close</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>Install Error</source>
        <translation>설치 오류</translation>
    </message>
</context>
<context>
    <name>IsRescuePage</name>
    <message>
        <source>The game is already installed.</source>
        <translation>게임이 이미 설치되어 있습니다.</translation>
    </message>
    <message>
        <source>Please select an installation method.</source>
        <translation>설치 방법을 선택해 주세요.</translation>
    </message>
    <message>
        <source>The game is already installed, You can update or reinstall.</source>
        <translation>게임이 이미 설치되어 있습니다. 업데이트하거나 다시 설치할 수 있습니다.</translation>
    </message>
    <message>
        <source>If you are updating an already-installed games, The installation time can be shortened.</source>
        <translation>이미 설치된 게임을 업데이트하면 설치 시간을 줄일 수 있습니다.</translation>
    </message>
</context>
<context>
    <name>LoginDialog</name>
    <message>
        <source>Arial</source>
        <translation>Noto Sans CJK KR</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>이메일</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>비밀번호</translation>
    </message>
    <message>
        <source>Keep me signed in</source>
        <translation>로그인 상태 유지</translation>
    </message>
    <message>
        <source>Sign In</source>
        <translation>로그인</translation>
    </message>
    <message>
        <source>Sign Up</source>
        <translation>회원가입</translation>
    </message>
    <message>
        <source>Find PW</source>
        <translation>비밀번호 찾기</translation>
    </message>
    <message>
        <source>Find ID</source>
        <translation>아이디 찾기</translation>
    </message>
    <message>
        <source>Save ID</source>
        <translation>아이디 저장</translation>
    </message>
    <message>
        <source>Pebble Racer User can sign in&lt;br&gt;&lt;a href=&quot;%1&quot;&gt;&lt;font color=#878b97&gt;Duskhammer Home&lt;/font&gt;&lt;/a&gt; only.</source>
        <translation>Pebble Racer 회원은&lt;br&gt;&lt;a href=&quot;%1&quot;&gt;&lt;font color=#878b97&gt;Duskhammer 홈&lt;/font&gt;&lt;/a&gt;에서 로그인하세요.</translation>
    </message>
    <message>
        <source>CAPS-LOCK is turned on.</source>
        <translation>Caps Lock이 켜져 있습니다.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Do you want to exit TIRN7?</source>
        <translation>QUARN을 종료하시겠습니까?</translation>
    </message>
    <message>
        <source>You will also exit from your current game. Do you want to exit?</source>
        <translation>실행 중인 게임도 함께 종료됩니다. 종료하시겠습니까?</translation>
    </message>
    <message>
        <source>Log out</source>
        <translation>로그아웃</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>종료</translation>
    </message>
    <message>
        <source>I received a friend request. If you accept, you will be added to your friend list.</source>
        <translation>친구 요청이 왔습니다. 수락하면 친구 목록에 추가됩니다.</translation>
    </message>
    <message>
        <source>Friend Request</source>
        <translation>친구 요청</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>수락</translation>
    </message>
    <message>
        <source>No</source>
        <translation>아니요</translation>
    </message>
    <message>
        <source>Changing language will effect after restart.
Do you want to proceed?</source>
        <translation>바뀐 언어는 다시 시작한 뒤에 적용됩니다.
계속하시겠습니까?</translation>
    </message>
</context>
<context>
    <name>MandatoryinstallPage</name>
    <message>
        <source>Install the required program</source>
        <translation>필수 프로그램 설치</translation>
    </message>
    <message>
        <source>For optimal gameplay, you need to install the required programs below. Please avoid other tasks during the installation process.</source>
        <translation>원활한 게임 플레이를 위해 아래 필수 프로그램을 설치해야 합니다. 설치하는 동안에는 다른 작업을 삼가 주세요.</translation>
    </message>
    <message>
        <source>DirectX 9.0C Online versions installed</source>
        <translation>DirectX 9.0c 온라인 설치</translation>
    </message>
    <message>
        <source>VC 2010 Redist Online versions installed</source>
        <translation>Visual C++ 2010 재배포 패키지 온라인 설치</translation>
    </message>
    <message>
        <source>.NET Framework Online versions installed</source>
        <translation>.NET Framework 온라인 설치</translation>
    </message>
</context>
<context>
    <name>NotiChildFriendWidget</name>
    <message>
        <source>There are no friend requests.</source>
        <translation>받은 친구 요청이 없습니다.</translation>
    </message>
    <message>
        <source>View all friend requests</source>
        <translation>친구 요청 모두 보기</translation>
    </message>
</context>
<context>
    <name>NotiChildGameActivityWidget</name>
    <message>
        <source>This service will come soon.</source>
        <translation>곧 제공될 서비스입니다.</translation>
    </message>
</context>
<context>
    <name>NotiChildNotiWidget</name>
    <message>
        <source>There is no notification.</source>
        <translation>알림이 없습니다.</translation>
    </message>
    <message>
        <source>View All</source>
        <translation>모두 보기</translation>
    </message>
</context>
<context>
    <name>NotiChildUnreadMemoWidget</name>
    <message>
        <source>There is no unread message.</source>
        <translation>읽지 않은 메시지가 없습니다.</translation>
    </message>
</context>
<context>
    <name>NotiChildWidget</name>
    <message>
        <source>Arial</source>
        <translation>Noto Sans CJK KR</translation>
    </message>
</context>
<context>
    <name>NotiHeader</name>
    <message>
        <source>Arial</source>
        <translation>Noto Sans CJK KR</translation>
    </message>
    <message>
        <source>Noti Message</source>
        <translation>알림 메시지</translation>
    </message>
    <message>
        <source>Friend Request</source>
        <translation>친구 요청</translation>
    </message>
</context>
<context>
    <name>NotiListFriendItemWidget</name>
    <message>
        <source>%1 sent you a friend request.</source>
        <translation>%1님이 친구 요청을 보냈습니다.</translation>
    </message>
    <message>
        <source>Friend</source>
        <translation>친구</translation>
    </message>
</context>
<context>
    <name>NotiListNotiItemWidget</name>
    <message>
        <source>Unknown User</source>
        <translation>알 수 없는 사용자</translation>
    </message>
    <message>
        <source>%1 person in addition to %2 has subscribed to you.</source>
        <translation>%2님 외 %1명이 나를 구독했습니다.</translation>
    </message>
    <message>
        <source>%1 has subscribed to you.</source>
        <translation>%1님이 나를 구독했습니다.</translation>
    </message>
    <message>
        <source>%1 person in addition to %2 writes a comment to your feed.</source>
        <translation>%2님 외 %1명이 내 피드에 댓글을 달았습니다.</translation>
    </message>
    <message>
        <source>%1 writes a comment to your feed.</source>
        <translation>%1님이 내 피드에 댓글을 달았습니다.</translation>
    </message>
    <message>
        <source>%1 accepted a friend request.</source>
        <translation>%1님이 친구 요청을 수락했습니다.</translation>
    </message>
    <message>
        <source>%1 person in addition to %2 likes your feed.</source>
        <translation>%2님 외 %1명이 내 피드를 좋아합니다.</translation>
    </message>
    <message>
        <source>%1 likes your feed.</source>
        <translation>%1님이 내 피드를 좋아합니다.</translation>
    </message>
    <message>
        <source>%1 person in addition to %2 has shared your feed in own timeline.</source>
        <translation>%2님 외 %1명이 내 피드를 자신의 타임라인에 공유했습니다.</translation>
    </message>
    <message>
        <source>%1 has shared your feed in own timeline.</source>
        <translation>%1님이 내 피드를 자신의 타임라인에 공유했습니다.</translation>
    </message>
    <message>
        <source>Your feed blocked automatically because it was reported more than 20 times. For more information, please contact the Customer Center.</source>
        <translation>신고가 20회 이상 접수되어 내 피드가 자동으로 차단되었습니다. 자세한 내용은 고객센터에 문의해 주세요.</translation>
    </message>
    <message>
        <source>%1 mentions you in a post.</source>
        <translation>%1님이 글에서 나를 언급했습니다.</translation>
    </message>
    <message>
        <source>%1 mentions you in a comment.</source>
        <translation>%1님이 댓글에서 나를 언급했습니다.</translation>
    </message>
    <message>
        <source>Noti</source>
        <translation>알림</translation>
    </message>
</context>
<context>
    <name>NotiListUnreadMemoItemWidget</name>
    <message>
        <source>Message</source>
        <translation>메시지</translation>
    </message>
</context>
<context>
    <name>NotiWidget</name>
    <message>
        <source>Notification</source>
        <translation>알림</translation>
    </message>
</context>
<context>
    <name>OTPDialog</name>
    <message>
        <source>Arial</source>
        <translation>Noto Sans CJK KR</translation>
    </message>
    <message>
        <source>Authenticate</source>
        <translation>인증</translation>
    </message>
    <message>
        <source>&lt;font color=#c6cad5&gt;Account is protected by &lt;font color=#f0562d&gt;QUARN Authenticator&lt;/font&gt;&lt;/font&gt;</source>
        <translation>&lt;font color=#c6cad5&gt;이 계정은 &lt;font color=#f0562d&gt;QUARN 인증기&lt;/font&gt;로 보호되고 있습니다&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Type OTP</source>
        <translation>OTP 입력</translation>
    </message>
    <message>
        <source>Insert OTP number please.</source>
        <translation>OTP 번호를 입력해 주세요.</translation>
    </message>
    <message>
        <source>If you were not able to use QUARN authenticator, &lt;a href=&quot;%1&quot;&gt;&lt;font color=#f0562d&gt;cancel authenticator&lt;/font&gt;&lt;/a&gt;.</source>
        <translation>QUARN 인증기를 사용할 수 없다면 &lt;a href=&quot;%1&quot;&gt;&lt;font color=#f0562d&gt;인증기 해제&lt;/font&gt;&lt;/a&gt;를 진행해 주세요.</translation>
    </message>
</context>
<context>
    <name>PatchProgress</name>
    <message>
        <source>Preparing</source>
        <translation>준비 중</translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation>다운로드 중</translation>
    </message>
    <message>
        <source>Decompressing</source>
        <translation>압축 해제 중</translation>
    </message>
    <message>
        <source>Checking files</source>
        <translation>파일 확인 중</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>완료</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>취소됨</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>일시 정지</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 GB</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1초</translation>
    </message>
    <message>
        <source>%1 min %2 s</source>
        <translation>%1분 %2초</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1시간 %2분</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>%1/s</source>
        <translation>%1/초</translation>
    </message>
    <message>
        <source>%1 left</source>
        <translation>%1 남음</translation>
    </message>
</context>
<context>
    <name>PatchThread</name>
    <message>
        <source>Information Installation</source>
        <translation>설치 정보</translation>
    </message>
    <message>
        <source>There are information about installation. Do you want to continue?</source>
        <translation>이전 설치 정보가 남아 있습니다. 이어서 설치하시겠습니까?</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>이어 받기</translation>
    </message>
    <message>
        <source>New</source>
        <translation>새로 설치</translation>
    </message>
</context>
<context>
    <name>PathRegisterPage</name>
    <message>
        <source>Preparing to install the game</source>
        <translation>게임 설치 준비</translation>
    </message>
    <message>
        <source>Required disk space</source>
        <translation>필요한 디스크 공간</translation>
    </message>
    <message>
        <source>Installation Path</source>
        <translation>설치 경로</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>변경</translation>
    </message>
    <message>
        <source>Create a game shortcut on the Start menu</source>
        <translation>시작 메뉴에 게임 바로 가기 만들기</translation>
    </message>
    <message>
        <source>Create a game shortcut on your desktop</source>
        <translation>바탕 화면에 게임 바로 가기 만들기</translation>
    </message>
    <message>
        <source>Free disk space</source>
        <translation>남은 디스크 공간</translation>
    </message>
    <message>
        <source>Low disk space.</source>
        <translation>디스크 공간이 부족합니다.</translation>
    </message>
    <message>
        <source>Not enough disk space. Please free up some space and try again.</source>
        <translation>디스크 공간이 부족합니다. 공간을 확보한 뒤 다시 시도해 주세요.</translation>
    </message>
</context>
<context>
    <name>PushInterpreter</name>
    <message>
        <source>TIRN7</source>
        <translation>QUARN</translation>
    </message>
</context>
<context>
    <name>QGameBlockBox</name>
    <message>
        <source>Service Restriction</source>
        <translation>서비스 이용 제한</translation>
    </message>
    <message>
        <source>Your use of this game is restricted for the following reason.</source>
        <translation>다음 사유로 이 게임의 이용이 제한되었습니다.</translation>
    </message>
</context>
<context>
    <name>QGameCardItem</name>
    <message>
        <source>Installed</source>
        <translation>설치됨</translation>
    </message>
    <message>
        <source>Not installed</source>
        <translation>설치 안 됨</translation>
    </message>
    <message>
        <source>Under maintenance</source>
        <translation>점검 중</translation>
    </message>
</context>
<context>
    <name>QGameDeleteBox</name>
    <message>
        <source>Delete Game</source>
        <translation>게임 삭제</translation>
    </message>
    <message>
        <source>Please wait until it is deleted.</source>
        <translation>삭제가 끝날 때까지 기다려 주세요.</translation>
    </message>
</context>
<context>
    <name>QGameLibrary</name>
    <message>
        <source>%1year %2month %3day</source>
        <translation>%1년 %2월 %3일</translation>
    </message>
    <message>
        <source>%1 days ago</source>
        <translation>%1일 전</translation>
    </message>
    <message>
        <source>%1 hours ago</source>
        <translation>%1시간 전</translation>
    </message>
    <message>
        <source>%1 minutes ago</source>
        <translation>%1분 전</translation>
    </message>
    <message>
        <source>just now</source>
        <translation>방금</translation>
    </message>
</context>
<context>
    <name>QGameLibraryCard</name>
    <message>
        <source>My Games</source>
        <translation>내 게임</translation>
    </message>
</context>
<context>
    <name>QGamePage</name>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Install cancelled. What was downloaded is kept: installing again resumes it.</source>
        <translation>설치를 취소했습니다. 받은 파일은 남아 있어 다시 설치하면 이어서 받습니다.</translation>
    </message>
    <message>
        <source>Last played %1</source>
        <translation>최근 플레이 %1</translation>
    </message>
    <message>
        <source>Played for %1 min</source>
        <translation>플레이 시간 %1분</translation>
    </message>
    <message>
        <source>Played for %1 h %2 min</source>
        <translation>플레이 시간 %1시간 %2분</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>플레이</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>설치</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>일시 정지</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>이어 받기</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>업데이트</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>점검 중</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>플레이 중</translation>
    </message>
    <message>
        <source>Starting</source>
        <translation>시작 중</translation>
    </message>
    <message>
        <source>This game is under maintenance.</source>
        <translation>이 게임은 점검 중입니다.</translation>
    </message>
    <message>
        <source>Until %1</source>
        <translation>%1까지</translation>
    </message>
</context>
<context>
    <name>QGameSideTree</name>
    <message>
        <source>Play</source>
        <translation>플레이</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>설치</translation>
    </message>
    <message>
        <source>Game Home</source>
        <translation>게임 홈</translation>
    </message>
    <message>
        <source>Create Desktop Shortcut</source>
        <translation>바탕 화면 바로 가기 만들기</translation>
    </message>
    <message>
        <source>Delete Game</source>
        <translation>게임 삭제</translation>
    </message>
</context>
<context>
    <name>QNotify</name>
    <message>
        <source>Arial</source>
        <translation>Noto Sans CJK KR</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Delete game</source>
        <translation>게임 삭제</translation>
    </message>
    <message>
        <source>Do you want to delete game?</source>
        <translation>게임을 삭제하시겠습니까?</translation>
    </message>
    <message>
        <source>QUARN EXIT</source>
        <translation>QUARN 종료</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>예</translation>
    </message>
    <message>
        <source>No</source>
        <translation>아니요</translation>
    </message>
    <message>
        <source>The game is running. Please try again after you exit the game completely.</source>
        <translation>게임이 실행 중입니다. 게임을 완전히 종료한 뒤 다시 시도해 주세요.</translation>
    </message>
    <message>
        <source>Arial</source>
        <translation>Noto Sans CJK KR</translation>
    </message>
    <message>
        <source>Need to install requirement</source>
        <translation>필수 프로그램 설치 필요</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Go to official page</source>
        <translation>공식 홈페이지로 이동</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Personal verification</source>
        <translation>본인 인증</translation>
    </message>
    <message>
        <source>You cannot play a game until you have completed your personal verification. Personal verification is required only once when you play a game, charge Cash, or purchase a product.</source>
        <translation>본인 인증을 마쳐야 게임을 플레이할 수 있습니다. 본인 인증은 게임 플레이, 캐시 충전, 상품 구매 시 한 번만 하면 됩니다.</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>인증하기</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>You are under-age.</source>
        <translation>이용 가능한 연령이 아닙니다.</translation>
    </message>
    <message>
        <source>You do not meet the minimum age requirement to play this game.</source>
        <translation>이 게임을 플레이할 수 있는 최소 연령에 미치지 못합니다.</translation>
    </message>
    <message>
        <source>You need to agreement of parents.</source>
        <translation>보호자 동의가 필요합니다.</translation>
    </message>
    <message>
        <source>You have verified your identity, but as a minor you are required to obtain parental consent.</source>
        <translation>본인 인증은 마쳤지만, 미성년자는 보호자의 동의를 받아야 합니다.</translation>
    </message>
    <message>
        <source>Agreement</source>
        <translation>동의하기</translation>
    </message>
    <message>
        <source>Failed to execute game.</source>
        <translation>게임을 실행하지 못했습니다.</translation>
    </message>
    <message>
        <source>Your purchase log is not exist. Execution will be canceled.</source>
        <translation>구매 기록이 없어 실행을 취소합니다.</translation>
    </message>
    <message>
        <source>Installing</source>
        <translation>설치 중</translation>
    </message>
    <message>
        <source>Another installation is already in progress.</source>
        <translation>다른 게임을 설치하고 있습니다.</translation>
    </message>
    <message>
        <source>Install Error</source>
        <translation>설치 오류</translation>
    </message>
    <message>
        <source>There was a problem with the network. Check the status and try again.</source>
        <translation>네트워크에 문제가 있습니다. 상태를 확인한 뒤 다시 시도해 주세요.</translation>
    </message>
    <message>
        <source>There is not enough free disk space. After gaining space and try again.</source>
        <translation>디스크 공간이 부족합니다. 공간을 확보한 뒤 다시 시도해 주세요.</translation>
    </message>
    <message>
        <source>An error occurred while updating. (%1)
Search &quot;%1&quot; in Customer Center.</source>
        <translation>업데이트 중 오류가 발생했습니다. (%1)
고객센터에서 &quot;%1&quot;을(를) 검색해 보세요.</translation>
    </message>
    <message>
        <source>Customer Center</source>
        <translation>고객센터</translation>
    </message>
    <message>
        <source>Game Install Error</source>
        <translation>게임 설치 오류</translation>
    </message>
    <message>
        <source>There is error with game files. Need re-installation.</source>
        <translation>게임 파일에 오류가 있습니다. 다시 설치해야 합니다.</translation>
    </message>
    <message>
        <source>Game Not Found</source>
        <translation>게임을 찾을 수 없음</translation>
    </message>
    <message>
        <source>Failed to retrieve Game Data. QUARN will be closed.</source>
        <translation>게임 정보를 가져오지 못했습니다. QUARN을 종료합니다.</translation>
    </message>
    <message>
        <source>Until %1</source>
        <translation>%1까지</translation>
    </message>
    <message>
        <source>Game Force Quit</source>
        <translation>게임 강제 종료</translation>
    </message>
    <message>
        <source>Log out</source>
        <translation>로그아웃</translation>
    </message>
    <message>
        <source>You will be logged out. Will you log in other id?</source>
        <translation>로그아웃됩니다. 다른 아이디로 로그인하시겠습니까?</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>다시 시작</translation>
    </message>
    <message>
        <source>My Info</source>
        <translation>내 정보</translation>
    </message>
    <message>
        <source>My Cash</source>
        <translation>내 캐시</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>공지사항</translation>
    </message>
    <message>
        <source>Configurations</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>로그아웃</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>종료</translation>
    </message>
    <message>
        <source>Choose Directory</source>
        <translation>폴더 선택</translation>
    </message>
    <message>
        <source>Unable to delete</source>
        <translation>삭제할 수 없음</translation>
    </message>
    <message>
        <source>Failed Delete</source>
        <translation>삭제 실패</translation>
    </message>
    <message>
        <source>Save Error</source>
        <translation>저장 오류</translation>
    </message>
    <message>
        <source>The server could not be verified.</source>
        <translation>서버를 확인할 수 없습니다.</translation>
    </message>
    <message>
        <source>Failed to connect. Check the network connection.</source>
        <translation>연결하지 못했습니다. 네트워크 연결을 확인해 주세요.</translation>
    </message>
    <message>
        <source>Network Error</source>
        <translation>네트워크 오류</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>언어</translation>
    </message>
</context>
<context>
    <name>QTitleWidget</name>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>최소화</translation>
    </message>
    <message>
        <source>QUARN Menu</source>
        <translation>QUARN 메뉴</translation>
    </message>
    <message>
        <source>Go to My Timeline</source>
        <translation>내 타임라인으로 이동</translation>
    </message>
    <message>
        <source>Confirm Notification</source>
        <translation>알림 확인</translation>
    </message>
</context>
<context>
    <name>QZupopupBox</name>
    <message>
        <source>Arial</source>
        <translation>Noto Sans CJK KR</translation>
    </message>
</context>
<context>
    <name>RescueThread</name>
    <message>
        <source>The repair tool could not be started: %1</source>
        <translation>복구 도구를 시작하지 못했습니다: %1</translation>
    </message>
    <message>
        <source>The repair tool ended without repairing the game: %1</source>
        <translation>복구 도구가 게임을 복구하지 못하고 끝났습니다: %1</translation>
    </message>
    <message>
        <source>The repair tool ended without a repair map.</source>
        <translation>복구 도구가 복구 목록 없이 끝났습니다.</translation>
    </message>
</context>
<context>
    <name>RescueUpdatePage</name>
    <message>
        <source>Proceed game update.</source>
        <translation>게임을 업데이트합니다.</translation>
    </message>
    <message>
        <source>Start update to newest file as compared with already installed file.</source>
        <translation>이미 설치된 파일과 비교해 최신 파일로 업데이트합니다.</translation>
    </message>
    <message>
        <source>If you are updating an already-installed games, The installation time can be shortened.</source>
        <translation>이미 설치된 게임을 업데이트하면 설치 시간을 줄일 수 있습니다.</translation>
    </message>
</context>
<context>
    <name>StartupFailure</name>
    <message>
        <source>QUARN could not find the folder it is installed in, so it cannot start. Please start QUARN again.</source>
        <translation>QUARN이 설치된 폴더를 찾지 못해 시작할 수 없습니다. QUARN을 다시 실행해 주세요.</translation>
    </message>
</context>
<context>
    <name>WebapiUserinfo</name>
    <message>
        <source>Unknown User</source>
        <translation>알 수 없는 사용자</translation>
    </message>
</context>
<context>
    <name>conf::ConfigGeneral</name>
    <message>
        <source>ko</source>
        <translation>ko</translation>
    </message>
</context>
<context>
    <name>configDownFolderDialog</name>
    <message>
        <source>My Game Down Folder</source>
        <translation>내 게임 다운로드 폴더</translation>
    </message>
    <message>
        <source>You can install Tirn7 contents in selected directory.</source>
        <translation>여기서 고른 폴더에 QUARN 게임을 설치합니다.</translation>
    </message>
    <message>
        <source>directory</source>
        <translation>폴더</translation>
    </message>
    <message>
        <source>installed</source>
        <translation>설치된 게임</translation>
    </message>
    <message>
        <source>used space</source>
        <translation>사용 공간</translation>
    </message>
    <message>
        <source>free space</source>
        <translation>남은 공간</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>추가</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>종료</translation>
    </message>
    <message>
        <source>You should have 1 more directory.</source>
        <translation>폴더가 하나 이상 있어야 합니다.</translation>
    </message>
    <message>
        <source>You can only delete an empty save folder.</source>
        <translation>비어 있는 폴더만 삭제할 수 있습니다.</translation>
    </message>
    <message>
        <source>The game folders could not be saved.</source>
        <translation>게임 폴더를 저장하지 못했습니다.</translation>
    </message>
</context>
</TS>
