if (@@trancount = 0) begin transaction
go

setuser
go

use [shop]
go

setuser
go


drop procedure [dbo].[GetCustomerOrders]
go

drop view [dbo].[vOrderSummary]
go


select 
  [CustomerID],
  [Name],
  [Email],
  [Region]
into [_TmpTable_1]
from [dbo].[Customers]
go

select 
  [ProductID],
  [Name],
  [Price],
  [Stock]
into [_TmpTable_4]
from [dbo].[Products]
go

alter table [dbo].[Orders]
  drop constraint [FK_Orders_Customers]
go

alter table [dbo].[Customers]
  drop constraint [PK_Customers]
go

exec sp_unbindefault '[Customers].[Region]'
go

drop table [dbo].[Customers]
go

drop table [dbo].[LegacyNotes]
go

alter table [dbo].[Products]
  drop constraint [PK_Products]
go

drop table [dbo].[Products]
go

exec sp_addtype @typename = amount, @phystype = 'decimal(12, 2)', @nulltype = 'null', @owner = 'dbo'
go

create table [dbo].[Customers] (
  [CustomerID] int identity(1, 1) not null,
  [Name] [nvarchar](100) not null,
  [Email] [varchar](100) null,
  [Region] [varchar](10) null,
  [IsActive] [bit] not null
) on [PRIMARY]
go

create table [dbo].[OrderLines] (
  [OrderID] [int] not null,
  [ProductID] [int] not null,
  [Qty] [int] not null,
  [Amount] amount null
)
go

create table [dbo].[Products] (
  [ProductID] int identity(1, 1) not null,
  [Name] [nvarchar](80) not null,
  [Price] [decimal](10, 2) not null,
  [Stock] [int] null
) on [PRIMARY]
go

create rule r_positive as @value >= 0
go

create default d_zero as 0
go

set ansi_nulls ON
set quoted_identifier ON
go

create view dbo.vOrderSummary as
select c.Name, o.OrderID, o.OrderDate,
  (select sum(l.Amount) from dbo.OrderLines l where l.OrderID = o.OrderID) as Total
from dbo.Customers c join dbo.Orders o on o.CustomerID = c.CustomerID
go

set ansi_nulls ON
set quoted_identifier ON
go

create procedure dbo.GetCustomerOrders @CustomerID int as
select OrderID, OrderDate from dbo.Orders where CustomerID = @CustomerID
order by OrderDate desc
go

alter table [dbo].[Customers] with nocheck add
  constraint [DF_Customers_IsActive] default (1) for [IsActive]
go

alter table [dbo].[OrderLines] with nocheck add
  constraint [CK_OrderLines_Qty] check
([Qty] > 0)
go

set IDENTITY_INSERT [dbo].[Customers] ON
go

insert into [dbo].[Customers] (
  [CustomerID],
  [Name],
  [Email],
  [Region]
)
select
  [CustomerID],
  [Name],
  [Email],
  [Region]
from _TmpTable_1
go

set IDENTITY_INSERT [dbo].[Customers] OFF
go

set IDENTITY_INSERT [dbo].[Products] ON
go

-- Values this copy may lose:
--   [Price] [money] not null -> [decimal](10, 2) not null: values with more than 8 digits before the decimal point fail; decimals beyond 2 places are rounded
insert into [dbo].[Products] (
  [ProductID],
  [Name],
  [Price],
  [Stock]
)
select
  [ProductID],
  [Name],
  Convert([decimal](10, 2), [Price]),
  [Stock]
from _TmpTable_4
go

set IDENTITY_INSERT [dbo].[Products] OFF
go

exec sp_bindrule '[r_positive]', '[Products].[Stock]'
go

exec sp_bindefault '[dbo].[d_region]', '[Customers].[Region]'
go

exec sp_bindefault '[dbo].[d_zero]', '[Products].[Stock]'
go

alter table [dbo].[Customers] with nocheck add
  constraint [PK_Customers] primary key clustered
  (
    [CustomerID]
  )
on [PRIMARY]
go

alter table [dbo].[OrderLines] with nocheck add
  constraint [PK_OrderLines] primary key clustered
  (
    [OrderID],
    [ProductID]
  )
go

alter table [dbo].[Products] with nocheck add
  constraint [PK_Products] primary key clustered
  (
    [ProductID]
  )
on [PRIMARY]
go

alter table [dbo].[OrderLines]  add
  constraint [FK_OrderLines_Orders] foreign key
  (
    [OrderID]
  ) references [dbo].[Orders] (
    [OrderID]
  )
go

alter table [dbo].[OrderLines]  add
  constraint [FK_OrderLines_Products] foreign key
  (
    [ProductID]
  ) references [dbo].[Products] (
    [ProductID]
  )
go

alter table [dbo].[Orders]  add
  constraint [FK_Orders_Customers] foreign key
  (
    [CustomerID]
  ) references [dbo].[Customers] (
    [CustomerID]
  )
go

set ansi_nulls ON
set quoted_identifier ON
go

create trigger tr_Orders_Insert on dbo.Orders for insert as
update o set OrderDate = getdate()
from dbo.Orders o join inserted i on i.OrderID = o.OrderID
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N'People and firms that order from us',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Customers',
  @level2type = NULL, @level2name = NULL
go

drop table [_TmpTable_1]
go

drop table [_TmpTable_4]
go

while (@@trancount > 0) commit
go

